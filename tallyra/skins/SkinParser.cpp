/*
 * Turns skin-file text into a SkinParseResult in one pass. Run splits the text into lines,
 * ReadLine drops blanks and comments and tracks the current section through OpenSection, and
 * key=value pairs under an element section go to ReadStyleKey for that element's style. A value
 * that fails its check leaves the field as it was and adds a SkinProblem carrying the line number
 * and a message built by Quoted and LineProblem. For a repeated key, the later line overrides the
 * earlier one. A text with no recognised section leaves hasSkinSection false.
 */
#include "tallyra/skins/SkinParser.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tallyra::skins {
namespace {

constexpr int kMinFontPoints = 6;
constexpr int kMaxFontPoints = 72;
// LOGFONT holds 31 characters of a face name.
constexpr std::size_t kMaxFaceBytes = 31 * 3;

// Strips spaces, tabs and carriage returns from both ends, so CRLF line endings read like LF ones;
// a line holding only blanks becomes empty.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Folds only ASCII letters, and the four-iterator std::equal also requires equal lengths, so
// "Font" never matches "FontSize"; non-ASCII bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Accepts exactly '#' plus six hex digits: "#1A2B3C" gives red 1*16+10=26, green 2*16+11=43 and
// blue 3*16+12=60, while short forms such as "#FFF" give nullopt.
std::optional<Color> ParseColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t channels[3];
  for (int i = 0; i < 3; ++i) {
    auto high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
    if (!high || !low) return std::nullopt;
    channels[i] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Color{channels[0], channels[1], channels[2]};
}

// The whole text must be a decimal integer: "12pt" stops early and fails, and a leading '+' or an
// out-of-range number gives an error and fails. "-3" parses and is left to the caller's range
// check.
std::optional<int> ParseInteger(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class Parser {
 public:
  // Line numbers start at 1 and count every line, blank or comment, so reports match an editor. A
  // last line without '\n' is still read, and a trailing '\n' adds no extra line.
  SkinParseResult Run(std::string_view text) {
    int line = 0;
    while (!text.empty()) {
      ++line;
      const auto end = text.find('\n');
      ReadLine(line, Trim(text.substr(0, end)));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return std::move(result_);
  }

 private:
  enum class Section { Other, Skin, Element };

  void ReadLine(int line, std::string_view content) {
    if (content.empty() || content[0] == ';' || content[0] == '#') return;
    // A header needs both brackets after trimming, and the name inside is trimmed again, so "[
    // Skin ]" opens the Skin section.
    if (content.front() == '[' && content.back() == ']') {
      OpenSection(Trim(content.substr(1, content.size() - 2)));
      return;
    }
    const auto equals = content.find('=');
    // Lines without '=', and any key under an unknown section or before the first section, are
    // skipped without a report.
    if (equals == std::string_view::npos || section_ == Section::Other) return;
    const std::string_view key = Trim(content.substr(0, equals));
    // Only the first '=' splits the line, so a value may itself contain '='.
    const std::string_view value = Trim(content.substr(equals + 1));
    if (section_ == Section::Skin) {
      // The name is taken as written, with no check and no report; other keys in [Skin] are
      // ignored.
      if (SameName(key, "Name")) result_.skin.name = value;
      return;
    }
    ReadStyleKey(line, key, value, result_.skin.Style(element_));
  }

  void OpenSection(std::string_view name) {
    // Reset first so that keys following an unknown section are not applied to the section before
    // it.
    section_ = Section::Other;
    if (SameName(name, "Skin")) {
      section_ = Section::Skin;
      result_.hasSkinSection = true;
      return;
    }
    for (std::size_t i = 0; i < kSkinElementCount; ++i) {
      const auto element = static_cast<SkinElement>(i);
      if (SameName(name, SectionName(element))) {
        section_ = Section::Element;
        element_ = element;
        // Any element section, not only [Skin], marks the text as a skin file.
        result_.hasSkinSection = true;
        return;
      }
    }
  }

  void ReadStyleKey(int line, std::string_view key, std::string_view value, ElementStyle& style) {
    // Maps each colour key to the optional it fills, so all four colours share one
    // parse-and-report path; a bad colour keeps whatever an earlier line set.
    const std::pair<std::string_view, std::optional<Color>*> colors[] = {
        {"Background", &style.background},
        {"Text", &style.text},
        {"Highlight", &style.highlight},
        {"HighlightText", &style.highlightText},
    };
    for (const auto& [name, target] : colors) {
      if (!SameName(key, name)) continue;
      if (auto color = ParseColor(value))
        *target = color;
      else
        Report(line, std::string(name) + "的颜色" + Quoted(value) + "无效，应写作#RRGGBB");
      return;
    }
    // Keys matching neither a colour nor one of the four names below are ignored without a report.
    if (SameName(key, "Font")) {
      // The limit counts bytes of the string, not characters.
      if (!value.empty() && value.size() <= kMaxFaceBytes)
        style.fontFace = std::string(value);
      else
        Report(line, "字体名" + Quoted(value) + "无效");
    } else if (SameName(key, "FontSize")) {
      auto points = ParseInteger(value);
      // Both bounds are inclusive: 6 and 72 are accepted, while 5 and 73 are reported.
      if (points && *points >= kMinFontPoints && *points <= kMaxFontPoints)
        style.fontPoints = points;
      else
        Report(line, "字号" + Quoted(value) + "无效，应为6到72之间的整数");
    } else if (SameName(key, "Bold")) {
      // Only the exact strings "0" and "1" are accepted; "true" or "01" are reported.
      if (value == "0" || value == "1")
        style.bold = value == "1";
      else
        Report(line, "Bold的值" + Quoted(value) + "无效，应为0或1");
    } else if (SameName(key, "Image")) {
      // An empty value removes an image set earlier in the section. Otherwise the path and its
      // line are stored with no bytes, and nothing here checks that the file exists.
      if (!value.empty())
        style.image = SkinImage{std::string(value), {}, line};
      else
        style.image.reset();
    }
  }

  void Report(int line, std::string text) {
    // Each problem keeps the bare line number as well as the full message, which LineProblem has
    // already prefixed with it.
    result_.problems.push_back({line, LineProblem(line, text)});
  }

  SkinParseResult result_;
  Section section_ = Section::Other;
  SkinElement element_ = SkinElement::Window;
};

}  // namespace

// Each call uses a fresh Parser, so no section state carries over between texts.
SkinParseResult ParseSkin(std::string_view text) { return Parser().Run(text); }

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string LineProblem(int line, std::string_view text) {
  return "第" + std::to_string(line) + "行：" + std::string(text);
}

}  // namespace tallyra::skins
