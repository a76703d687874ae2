#pragma once
// The Windows profile (ini) format as bytes: parsing never fails, untouched
// lines are kept as they were, and lookups match section and key names
// without regard to letter case (double-byte characters compared exactly).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyra {

class IniDocument {
 public:
  static IniDocument Parse(std::string_view bytes);
  std::string Serialize() const;  // CRLF line ends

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
  static Line Classify(std::string text);
  // Index of the first section header line with this name, or npos.
  size_t FindSection(std::string_view section) const;
  // One past the last line of the section that starts at `header`.
  size_t SectionEnd(size_t header) const;
  size_t FindKey(size_t header, std::string_view key) const;

  std::vector<Line> lines_;
};

bool SameIniName(std::string_view a, std::string_view b);

}  // namespace tallyra
