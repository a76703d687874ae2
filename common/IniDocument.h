#pragma once
// The Windows profile (ini) format as bytes: parsing never fails, untouched
// lines are kept as they were, and lookups match section and key names
// without regard to letter case (double-byte characters compared exactly).
// The bytes are in the ANSI code page or in UTF-8, as the file came; names
// and values given to a document are in its encoding.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyra {

enum class IniEncoding {
  Ansi,
  Utf8,
  Utf8WithBom,
};

class IniDocument {
 public:
  // The encoding is the file's own: see DetectIniEncoding.
  static IniDocument Parse(std::string_view bytes);
  // CRLF line ends, with the byte-order mark of a file that had one.
  std::string Serialize() const;
  IniEncoding Encoding() const { return encoding_; }

  // The first matching key of the first matching section; double or single
  // quotes around the whole value are removed, as the system's reader does.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // The key=value lines of the first matching section, in file order; a
  // line without '=' yields its text as key and an empty value.
  std::vector<std::pair<std::string, std::string>> SectionValues(std::string_view section) const;
  std::vector<std::string> SectionNames() const;
  bool HasSection(std::string_view section) const;

  // False when a name or value cannot be stored (line breaks, '=' or ']' in
  // a key, a section name with ']', empty names).
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

 private:
  struct Line {
    std::string text;  // the raw line without its line end
    bool isSection = false;
    std::string name;   // section or key name, trimmed
    std::string value;  // trimmed value of a key line
    bool hasEquals = false;
  };
  Line Classify(std::string text) const;
  // Index of the first section header line with this name, or npos.
  size_t FindSection(std::string_view section) const;
  // One past the last line of the section that starts at `header`.
  size_t SectionEnd(size_t header) const;
  size_t FindKey(size_t header, std::string_view key) const;

  IniEncoding encoding_ = IniEncoding::Ansi;
  std::vector<Line> lines_;
};

// A file that starts with the UTF-8 byte-order mark is UTF-8 (Notepad's
// way of saving it). Without the mark, a file that holds non-ASCII bytes
// and is valid UTF-8 throughout is taken as UTF-8 too: double-byte ANSI
// text is almost never valid UTF-8 (a GBK lead byte 0xC2-0xF4 is seldom
// followed by exactly the right number of 0x80-0xBF bytes, character after
// character), while a UTF-8 file read as ANSI would be garbled. Everything
// else, a missing or pure-ASCII file included, is ANSI, the format's own.
IniEncoding DetectIniEncoding(std::string_view bytes);

// In ANSI, a double-byte character's trail byte is not an ASCII letter to
// fold; in UTF-8 no byte of a multi-byte character is ASCII.
bool SameIniName(std::string_view a, std::string_view b, IniEncoding encoding = IniEncoding::Ansi);

}  // namespace tallyra
