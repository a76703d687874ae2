// libFuzzer target: any bytes as an ini file. Parsing, querying, editing and
// writing back must never crash, and must keep these promises:
// - writing is stable: Serialize(Parse(Serialize(doc))) == Serialize(doc);
// - a reparsed document answers every query as the original did;
// - names match without regard to ASCII letter case;
// - a value that Set accepted is read back (trimmed and unquoted, as the
//   system's reader gives it), and other sections are left alone;
// - a refused Set changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/IniDocument.h"
#include "fuzz/Require.h"

namespace {

using tallyra::IniDocument;

// ASCII letters upper-cased; double-byte characters left as they are.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < out.size())
      ++i;
    else if (c >= 'a' && c <= 'z')
      out[i] = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// What the reader gives for a value written as `value`.
std::string AsRead(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// Every section's values, for comparing two documents.
std::vector<std::vector<std::pair<std::string, std::string>>> AllValues(const IniDocument& doc) {
  std::vector<std::vector<std::pair<std::string, std::string>>> all;
  for (const auto& name : doc.SectionNames()) all.push_back(doc.SectionValues(name));
  return all;
}

void CheckSameAnswers(const IniDocument& a, const IniDocument& b) {
  Require(a.SectionNames() == b.SectionNames(), "section names survive a rewrite");
  Require(AllValues(a) == AllValues(b), "section values survive a rewrite");
}

void CheckQueries(const IniDocument& doc, size_t limit) {
  size_t checked = 0;
  for (const auto& section : doc.SectionNames()) {
    Require(doc.HasSection(section), "a listed section exists");
    Require(doc.HasSection(Upper(section)), "section names ignore case");
    for (const auto& [key, value] : doc.SectionValues(section)) {
      if (++checked > limit) return;
      auto found = doc.Get(section, key);
      Require(doc.Get(Upper(section), Upper(key)) == found, "key names ignore case");
    }
  }
}

void CheckSet(const IniDocument& original, std::string_view section, std::string_view key,
              std::string_view value) {
  IniDocument doc = original;
  const std::string before = doc.Serialize();
  if (!doc.Set(section, key, value)) {
    Require(doc.Serialize() == before, "a refused Set changes nothing");
    return;
  }
  Require(doc.Get(section, key) == AsRead(value), "a written value is read back");
  Require(doc.Get(Upper(section), Upper(key)) == AsRead(value), "written names ignore case");
  IniDocument again = IniDocument::Parse(doc.Serialize());
  Require(again.Serialize() == doc.Serialize(), "an edited document writes stably");
  // An ANSI document whose edit made it valid UTF-8 is read back as UTF-8;
  // the ini file converts such a document before it writes it.
  if (again.Encoding() == doc.Encoding())
    Require(again.Get(section, key) == AsRead(value), "a written value survives a rewrite");
  Require(doc.HasSection(section), "Set makes its section exist");
  for (const auto& name : original.SectionNames())
    if (!tallyra::SameIniName(name, section))
      Require(doc.SectionValues(name) == original.SectionValues(name),
              "Set leaves other sections alone");
}

// Pieces of the input to use as names and values: its lines, and cuts of them.
std::vector<std::string_view> Pieces(std::string_view bytes, size_t limit) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start < bytes.size() && pieces.size() < limit) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    pieces.push_back(line);
    if (size_t eq = line.find('='); eq != std::string_view::npos) {
      pieces.push_back(line.substr(0, eq));
      pieces.push_back(line.substr(eq + 1));
    }
    start = end + 1;
  }
  return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniDocument doc = IniDocument::Parse(bytes);
  const std::string once = doc.Serialize();
  IniDocument again = IniDocument::Parse(once);
  Require(again.Serialize() == once, "Serialize(Parse(Serialize(x))) == Serialize(x)");
  CheckSameAnswers(doc, again);
  CheckQueries(doc, 64);

  // Edit with names that the document holds and with raw pieces of the input.
  size_t edits = 0;
  for (const auto& section : doc.SectionNames()) {
    for (const auto& [key, value] : doc.SectionValues(section)) {
      if (++edits > 8) break;
      CheckSet(doc, section, key, "\"" + value + "\"");
      CheckSet(doc, section, key, value + " x");
    }
    if (edits > 8) break;
  }
  auto pieces = Pieces(bytes, 12);
  for (size_t i = 0; i + 2 < pieces.size(); i += 3)
    CheckSet(doc, pieces[i], pieces[i + 1], pieces[i + 2]);
  if (pieces.size() >= 2) CheckSet(doc, "New", pieces[0], pieces[1]);

  // Deleting and erasing must leave a document that writes stably.
  for (const auto& section : doc.SectionNames()) {
    IniDocument edited = doc;
    for (const auto& [key, value] : doc.SectionValues(section)) edited.DeleteKey(section, key);
    edited.EraseSection(section);
    Require(IniDocument::Parse(edited.Serialize()).Serialize() == edited.Serialize(),
            "an erased document writes stably");
    break;
  }
  return 0;
}
