/*
 * Reads and writes an ini file through the file, lock and codec ports, parsing the whole file
 * again on each call. Reads load without the lock and convert names and values between UTF-8 and
 * the document's encoding. Every write goes through Update, which takes the lock, loads the file,
 * applies one edit and writes the whole file back through WriteFileAtomically. The typed reads and
 * writes are built on the string ones.
 */
#include "common/IniFile.h"

#include <charconv>
#include <limits>

namespace tallyra {

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow and trailing characters both fail: " +42 " gives 42, while "4 2" and
  // "99999999999999999999" give nullopt.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

IniFile::IniFile(IniPorts ports, std::string path) : ports_(ports), path_(std::move(path)) {}

IniDocument IniFile::Load() const {
  // A file that cannot be read parses as an empty ANSI document.
  return IniDocument::Parse(ports_.files.ReadFile(path_).value_or(std::string()));
}

int IniFile::RemoveLeftoverTemporaryFiles() {
  auto lock = ports_.locks.Acquire(path_);
  // If the lock is not taken, this reports 0 and removes nothing.
  if (!lock) return 0;
  return RemoveTemporaryFilesOf(ports_.files, path_);
}

std::string IniFile::Encode(const IniDocument& document, std::string_view utf8) const {
  // Both UTF-8 forms hold the text as given; only ANSI goes through the codec.
  if (document.Encoding() != IniEncoding::Ansi) return std::string(utf8);
  return ports_.codec.ToAnsi(utf8).text;
}

std::string IniFile::Decode(const IniDocument& document, std::string_view bytes) const {
  if (document.Encoding() != IniEncoding::Ansi) return std::string(bytes);
  return ports_.codec.ToUtf8(bytes).text;
}

std::string IniFile::FileBytes(const IniDocument& document) const {
  std::string bytes = document.Serialize();
  // ANSI text can happen to be valid UTF-8 ("小时" in GBK is), and would
  // be read back as UTF-8: such a file is written in UTF-8 instead, so it
  // reads back as written.
  if (document.Encoding() == IniEncoding::Ansi && DetectIniEncoding(bytes) != IniEncoding::Ansi)
    return ports_.codec.ToUtf8(bytes).text;
  return bytes;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const IniDocument document = Load();
  auto value = document.Get(Encode(document, section), Encode(document, key));
  // The value is decoded only when found; the fallback is returned as given.
  return value ? Decode(document, *value) : std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  auto value = ParseDecimal(ReadString(section, key, ""));
  // Values outside int give the fallback rather than a cut-down number, as 3000000000 does.
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(*value);
}

std::int64_t IniFile::ReadInt64(std::string_view section, std::string_view key,
                                std::int64_t fallback) const {
  return ParseDecimal(ReadString(section, key, "")).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // "2" reads as true, while "yes" or a missing key gives the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

LocalDateTime IniFile::ReadDate(std::string_view section, std::string_view key,
                                LocalDateTime fallback, std::string_view datePattern) const {
  return ParseDate(ReadString(section, key, ""), datePattern).value_or(fallback);
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(
    std::string_view section) const {
  const IniDocument document = Load();
  auto values = document.SectionValues(Encode(document, section));
  // Keys and values are both decoded, since the document holds them in its own bytes.
  for (auto& [key, value] : values) {
    key = Decode(document, key);
    value = Decode(document, value);
  }
  return values;
}

std::vector<std::string> IniFile::ReadSections() const {
  const IniDocument document = Load();
  auto names = document.SectionNames();
  for (auto& name : names) name = Decode(document, name);
  return names;
}

bool IniFile::SectionExists(std::string_view section) const {
  const IniDocument document = Load();
  return document.HasSection(Encode(document, section));
}

bool IniFile::Update(const std::function<bool(IniDocument&)>& edit) {
  auto lock = ports_.locks.Acquire(path_);
  // Without the lock another process's change could be lost in between.
  if (!lock) return false;
  // The file is loaded under the lock, so the edit works on the file as it is now.
  IniDocument doc = Load();
  // An edit that reports failure leaves the file untouched.
  if (!edit(doc)) return false;
  return ports_.files.WriteFileAtomically(path_, FileBytes(doc));
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return Update([&](IniDocument& doc) {
    // Encoding uses the document loaded under the lock, whose encoding decides the bytes; a name
    // that Set rejects makes the write fail without touching the file.
    return doc.Set(Encode(doc, section), Encode(doc, key), Encode(doc, value));
  });
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  // Written in decimal, the form ParseDecimal reads back.
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteInt64(std::string_view section, std::string_view key, std::int64_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  // "1" and "0" read back through ReadInteger.
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteDate(std::string_view section, std::string_view key, LocalDateTime value,
                        std::string_view datePattern) {
  return WriteString(section, key, FormatDateTime(value, datePattern));
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  return Update([&](IniDocument& doc) {
    doc.DeleteKey(Encode(doc, section), Encode(doc, key));
    // The file is rewritten even when no key matched.
    return true;
  });
}

bool IniFile::EraseSection(std::string_view section) {
  return Update([&](IniDocument& doc) {
    doc.EraseSection(Encode(doc, section));
    return true;
  });
}

}  // namespace tallyra
