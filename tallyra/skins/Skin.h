#pragma once
// A skin: colours, fonts and background pictures of the main window's
// elements. What an element leaves out comes from the window's own style,
// and what the window leaves out from the system's plain look.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra::skins {

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// A background picture: a BMP file, tiled over the element.
struct SkinImage {
  std::string path;   // as resolved against the skin file's folder
  std::string bytes;  // the file's contents once loaded
  int line = 0;       // where the skin file names it
};

struct ElementStyle {
  std::optional<Color> background;
  std::optional<Color> text;
  // Pressed buttons, selected list rows, the gauge's bar, pop-up titles.
  std::optional<Color> highlight;
  std::optional<Color> highlightText;
  std::optional<std::string> fontFace;
  std::optional<int> fontPoints;
  std::optional<bool> bold;
  std::optional<SkinImage> image;
};

enum class SkinElement { Window, Pages, Buttons, Lists, StatusBar, StatusPopup, AlertPopup };
inline constexpr std::size_t kSkinElementCount = 7;

// The section of the skin file that styles each element.
std::string_view SectionName(SkinElement element);

struct Skin {
  std::string name;
  std::array<ElementStyle, kSkinElementCount> elements;

  ElementStyle& Style(SkinElement element) { return elements[static_cast<std::size_t>(element)]; }
  const ElementStyle& Style(SkinElement element) const {
    return elements[static_cast<std::size_t>(element)];
  }
  // The element's style, its gaps filled from the window's; pictures are
  // not inherited (each is drawn on the element that names it).
  ElementStyle Resolved(SkinElement element) const;
};

}  // namespace tallyra::skins
