/*
 * Converts a Skin into GDI objects ready to draw. The constructor resolves each element's style
 * and fills an ElementLook with colours, a background brush and a font, falling back to system
 * colours for anything the style leaves out. The created objects are kept in owned_, so the raw
 * handles in looks_ stay valid for the SkinLook's lifetime. BitmapFromFile builds the tiled
 * picture from BMP bytes, and Blend gives the in-between colour used for disabled text and frames.
 */
#include "tallyra/skins/win32/SkinLook.h"

#include "common/win32/Wide.h"

namespace tallyra::skins::win32 {

using tallyra::win32::UniqueBitmap;
using tallyra::win32::UniqueBrush;

COLORREF ToColorRef(Color color) { return RGB(color.red, color.green, color.blue); }

COLORREF Blend(COLORREF a, COLORREF b) {
  // Averages each channel and rounds down: white and black give (127,127,127).
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
             (GetBValue(a) + GetBValue(b)) / 2);
}

UniqueBitmap BitmapFromFile(std::string_view bytes) {
  constexpr std::size_t kFileHeader = sizeof(BITMAPFILEHEADER);
  // The file header and the smallest info header must both be present, and the pixel offset must
  // fall inside the bytes, before CreateDIBitmap reads them.
  if (bytes.size() < kFileHeader + sizeof(BITMAPCOREHEADER)) return nullptr;
  BITMAPFILEHEADER file{};
  memcpy(&file, bytes.data(), kFileHeader);
  if (file.bfOffBits >= bytes.size()) return nullptr;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + kFileHeader);
  const void* bits = bytes.data() + file.bfOffBits;
  HDC screen = GetDC(nullptr);
  UniqueBitmap bitmap(
      CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS));
  ReleaseDC(nullptr, screen);
  return bitmap;
}

SkinLook::SkinLook(const Skin& skin) {
  for (std::size_t i = 0; i < kSkinElementCount; ++i) {
    const auto element = static_cast<SkinElement>(i);
    const ElementStyle style = skin.Resolved(element);
    ElementLook& look = looks_[i];
    Owned& owned = owned_[i];

    look.backgroundColor =
        style.background ? ToColorRef(*style.background) : GetSysColor(COLOR_BTNFACE);
    look.text = style.text ? ToColorRef(*style.text) : GetSysColor(COLOR_BTNTEXT);
    look.highlight = style.highlight ? ToColorRef(*style.highlight) : GetSysColor(COLOR_HIGHLIGHT);
    look.highlightText =
        style.highlightText ? ToColorRef(*style.highlightText) : GetSysColor(COLOR_HIGHLIGHTTEXT);
    if (style.image) owned.bitmap = BitmapFromFile(style.image->bytes);
    if (owned.bitmap) {
      owned.brush.reset(CreatePatternBrush(owned.bitmap.get()));
      // Only a pattern brush that was actually created counts as tiled; otherwise a solid brush of
      // the background colour is made below.
      look.tiled = owned.brush != nullptr;
    }
    if (!owned.brush) owned.brush.reset(CreateSolidBrush(look.backgroundColor));
    look.background = owned.brush.get();
    if (style.fontFace) {
      // Size 9 and regular weight apply when the skin names a face without them; with no face,
      // font stays null and the controls keep their own.
      owned.font =
          tallyra::win32::MakeFont(tallyra::win32::ToWide(*style.fontFace).c_str(),
                                   style.fontPoints.value_or(9), style.bold.value_or(false));
      look.font = owned.font.get();
    }
  }
}

}  // namespace tallyra::skins::win32
