#pragma once
// The GDI objects that draw one skin: per element a background brush (the
// picture tiled, or the colour), its colours and its font. What the skin
// leaves out is the system's own.

#include <windows.h>

#include <array>
#include <optional>

#include "common/win32/Gdi.h"
#include "tallyra/skins/Skin.h"

namespace tallyra::skins::win32 {

struct ElementLook {
  HBRUSH background = nullptr;
  bool tiled = false;  // the brush is a picture, aligned to the element's origin
  COLORREF backgroundColor = 0;
  COLORREF text = 0;
  COLORREF highlight = 0;
  COLORREF highlightText = 0;
  HFONT font = nullptr;  // none: the control keeps its own
};

class SkinLook {
 public:
  explicit SkinLook(const Skin& skin);
  SkinLook(const SkinLook&) = delete;
  SkinLook& operator=(const SkinLook&) = delete;

  const ElementLook& Of(SkinElement element) const {
    return looks_[static_cast<std::size_t>(element)];
  }

 private:
  struct Owned {
    tallyra::win32::UniqueBrush brush;
    tallyra::win32::UniqueBitmap bitmap;
    tallyra::win32::UniqueFont font;
  };
  std::array<ElementLook, kSkinElementCount> looks_{};
  std::array<Owned, kSkinElementCount> owned_;
};

COLORREF ToColorRef(Color color);
// Half way between two colours: grey text, quiet frames.
COLORREF Blend(COLORREF a, COLORREF b);
// A device-dependent bitmap from a BMP file's bytes; null when they do not
// make one.
tallyra::win32::UniqueBitmap BitmapFromFile(std::string_view bytes);

}  // namespace tallyra::skins::win32
