/*
 * Keeps an ini file as a list of lines, each holding its raw text with the role, name and value
 * Classify reads from it. Lookups find the first header with a matching name and treat the lines
 * up to the next header as its section, so lines before the first header are never found. Edits
 * replace or insert whole lines, and Serialize joins the raw texts. In ANSI, header and name scans
 * step over double-byte characters so a trail byte is not read as ']' or a letter.
 */
#include "common/IniDocument.h"

#include <algorithm>

#include "common/Utf8Text.h"

namespace tallyra {
namespace {

constexpr size_t npos = std::string::npos;

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != npos; }

// A byte that starts a double-byte ANSI character when another byte follows
// it; that trail byte may look like an ASCII letter or bracket.
bool IsLeadByte(std::string_view s, size_t i, IniEncoding encoding) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // Only ANSI has lead bytes, and a lead byte at the very end has no trail byte to claim.
  return encoding == IniEncoding::Ansi && c >= 0x81 && c <= 0xFE && i + 1 < s.size();
}

// Position of the ASCII character `c`, never matching a trail byte.
size_t FindAscii(std::string_view s, char c, IniEncoding encoding) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == c) return i;
    if (IsLeadByte(s, i, encoding)) ++i;
  }
  return npos;
}

}  // namespace

IniEncoding DetectIniEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return IniEncoding::Utf8WithBom;
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // Pure ASCII stays ANSI, as its bytes read the same either way.
  return !ascii && IsValidUtf8(bytes) ? IniEncoding::Utf8 : IniEncoding::Ansi;
}

bool SameIniName(std::string_view a, std::string_view b, IniEncoding encoding) {
  // Different lengths never match, which also keeps b[i + 1] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(a, i, encoding)) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (Fold(a[i]) != Fold(b[i])) {
      return false;
    }
  }
  return true;
}

IniDocument::Line IniDocument::Classify(std::string text) const {
  Line line;
  std::string_view t = Trim(text);
  // A line starting with '[' is a header even with no closing ']': "[ Main ]x" gives Main, and
  // "[Main" gives Main too.
  if (!t.empty() && t.front() == '[') {
    line.isSection = true;
    size_t close = FindAscii(t, ']', encoding_);
    line.name = std::string(Trim(t.substr(1, close == npos ? npos : close - 1)));
  } else if (size_t eq = t.find('='); eq != npos) {
    line.hasEquals = true;
    line.name = std::string(Trim(t.substr(0, eq)));
    line.value = std::string(Trim(t.substr(eq + 1)));
  } else {
    // A line that is neither header nor key makes its trimmed text the name, empty for a blank
    // line, and FindKey skips it because it has no '='.
    line.name = std::string(t);
  }
  line.text = std::move(text);
  return line;
}

IniDocument IniDocument::Parse(std::string_view bytes) {
  // Every mark, not just the first: writing back keeps one, and a second
  // left in front of the first line would change its meaning on rereading.
  IniDocument doc;
  doc.encoding_ = DetectIniEncoding(bytes);
  while (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  size_t start = 0;
  while (start < bytes.size()) {
    // CRLF, a lone CR and a lone LF each end one line; a break at the very end adds no empty line,
    // and empty input gives no lines.
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == npos) end = bytes.size();
    doc.lines_.push_back(doc.Classify(std::string(bytes.substr(start, end - start))));
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
        bytes[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return doc;
}

std::string IniDocument::Serialize() const {
  std::string out(encoding_ == IniEncoding::Utf8WithBom ? kUtf8Bom : "");
  for (const Line& line : lines_) {
    out += line.text;
    out += "\r\n";
  }
  return out;
}

size_t IniDocument::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].isSection && SameIniName(lines_[i].name, section, encoding_)) return i;
  return npos;
}

size_t IniDocument::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !lines_[i].isSection) ++i;
  return i;
}

size_t IniDocument::FindKey(size_t header, std::string_view key) const {
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (lines_[i].hasEquals && SameIniName(lines_[i].name, key, encoding_)) return i;
  return npos;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  size_t header = FindSection(section);
  if (header == npos) return std::nullopt;
  size_t at = FindKey(header, key);
  if (at == npos) return std::nullopt;
  std::string_view v = lines_[at].value;
  // Quotes come off only when the same quote closes the value, so "'x" and a lone quote stay as
  // they are.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

std::vector<std::pair<std::string, std::string>> IniDocument::SectionValues(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  size_t header = FindSection(section);
  if (header == npos) return values;
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (!lines_[i].name.empty()) values.emplace_back(lines_[i].name, lines_[i].value);
  return values;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_)
    if (line.isSection) names.push_back(line.name);
  return names;
}

bool IniDocument::HasSection(std::string_view section) const {
  return FindSection(section) != npos;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  // The header must close right after the name: no ']' in the name, and no
  // unfinished double-byte character at its end to swallow the ']'.
  const bool headerCloses = FindAscii(std::string(section) + "]", ']', encoding_) == section.size();
  // Names must read back the same after Classify, which trims them, splits keys at '=' and takes a
  // line starting with '[' as a header.
  if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
      HasLineBreak(value) || !headerCloses || key.find('=') != npos || Trim(section) != section ||
      Trim(key) != key || key.front() == '[')
    return false;
  std::string text;
  size_t header = FindSection(section);
  if (header == npos) {
    // A new section goes at the end, after one blank line unless the last line is already blank.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Classify(""));
    lines_.push_back(Classify("[" + std::string(section) + "]"));
    lines_.push_back(Classify(std::string(key) + "=" + std::string(value)));
    return true;
  }
  if (size_t at = FindKey(header, key); at != npos) {
    // The line is rebuilt from the stored name, so its letter case stays while any blanks around
    // '=' go.
    lines_[at] = Classify(lines_[at].name + "=" + std::string(value));
    return true;
  }
  // New key: after the section's last non-blank line.
  size_t insert = SectionEnd(header);
  while (insert > header + 1 && Trim(lines_[insert - 1].text).empty()) --insert;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert),
                Classify(std::string(key) + "=" + std::string(value)));
  return true;
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  size_t header = FindSection(section);
  if (header == npos) return;
  // Only the first matching key line goes; a repeated key stays.
  if (size_t at = FindKey(header, key); at != npos)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
}

void IniDocument::EraseSection(std::string_view section) {
  size_t header = FindSection(section);
  if (header == npos) return;
  // The header and every line up to the next header go, blank lines included; a second section
  // with the same name stays.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
}

}  // namespace tallyra
