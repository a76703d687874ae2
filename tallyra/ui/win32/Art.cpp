#include "tallyra/ui/win32/Art.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueBitmap;

namespace {

using Pixel = std::uint32_t;  // premultiplied 0xAARRGGBB
constexpr Pixel kClear = 0;

constexpr Pixel Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (Pixel{r} << 16) | (Pixel{g} << 8) | b;
}

// Paints each pixel from its position relative to the centre, in units of
// the radius (so the same picture serves every size).
UniqueIcon Render(int size, const std::function<Pixel(double x, double y)>& paint) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  UniqueBitmap color(CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0));
  ReleaseDC(nullptr, screen);
  if (!color || !bits) return nullptr;
  auto* pixels = static_cast<Pixel*>(bits);
  double half = size / 2.0;
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      double x = (column + 0.5 - half) / half;
      double y = (row + 0.5 - half) / half;
      pixels[row * size + column] = paint(x, y);
    }
  }
  std::vector<std::uint8_t> maskBits(static_cast<size_t>(((size + 15) / 16) * 2 * size), 0);
  UniqueBitmap mask(CreateBitmap(size, size, 1, 1, maskBits.data()));
  ICONINFO info{TRUE, 0, 0, mask.get(), color.get()};
  return UniqueIcon(CreateIconIndirect(&info));
}

// A dial: a coloured disc with a darker rim and a needle; `lit` marks the
// quarter that is highlighted (the online animation turns it around).
Pixel MeterPixel(double x, double y, int frame) {
  double r = std::hypot(x, y);
  if (r > 0.97) return kClear;
  bool online = frame >= 0;
  if (r > 0.80) return online ? Opaque(0x1E, 0x6B, 0x2A) : Opaque(0x55, 0x5D, 0x66);
  double angle = std::atan2(y, x) + std::numbers::pi;  // 0 .. 2 pi
  int quarter = static_cast<int>(angle / (std::numbers::pi / 2)) % 4;
  bool needle = std::abs(x + y) < 0.16 && x > -0.05 && y < 0.05 && r < 0.72;
  if (needle || r < 0.16) return Opaque(0xFF, 0xFF, 0xFF);
  if (!online) return Opaque(0x9A, 0xA4, 0xAE);
  return quarter == frame ? Opaque(0x7C, 0xE8, 0x5A) : Opaque(0x2E, 0x9E, 0x3C);
}

constexpr Pixel kWhite = Opaque(0xFF, 0xFF, 0xFF);

// A white mark on a coloured disc, or a shape of its own.
Pixel GlyphPixel(double x, double y, Glyph glyph) {
  const double r = std::hypot(x, y);
  const double angle = std::atan2(y, x);
  if (r > 0.95) return kClear;
  switch (glyph) {
    case Glyph::Exit: {
      bool cross = (std::abs(x - y) < 0.2 || std::abs(x + y) < 0.2) && r < 0.6;
      return cross ? kWhite : Opaque(0xC8, 0x32, 0x28);
    }
    case Glyph::About: {
      bool dot = std::hypot(x, y + 0.45) < 0.14;
      bool stem = std::abs(x) < 0.12 && y > -0.2 && y < 0.6;
      return dot || stem ? kWhite : Opaque(0x2F, 0x6F, 0xC8);
    }
    case Glyph::CloseBrowsers: {
      // An "e": a ring open at the lower right, with its bar.
      bool ring = r > 0.38 && r < 0.62 && !(x > 0.1 && y > 0.05 && y < 0.5);
      bool bar = std::abs(y) < 0.1 && std::abs(x) < 0.55;
      return ring || bar ? kWhite : Opaque(0x1E, 0x88, 0xD8);
    }
    case Glyph::AdBlocking: {
      // The prohibition sign: red ring and slash on white.
      if (r > 0.72 || (std::abs(x + y) < 0.2 && r < 0.75)) return Opaque(0xD0, 0x20, 0x20);
      return kWhite;
    }
    case Glyph::BlockUrls: {
      bool bar = std::abs(y) < 0.16 && std::abs(x) < 0.6;
      return bar ? kWhite : Opaque(0xE0, 0x7A, 0x10);
    }
    case Glyph::Favorites: {
      // A five-pointed star.
      double point = std::cos(2.5 * (angle + std::numbers::pi / 2));
      return r < 0.42 + 0.5 * point * point * point * point ? Opaque(0xF2, 0xB8, 0x12) : kClear;
    }
    case Glyph::Options: {
      // A gear: a toothed wheel with a hole.
      bool tooth = std::cos(8 * angle) > 0;
      if (r < 0.28 || r > (tooth ? 0.92 : 0.7)) return kClear;
      return Opaque(0x5A, 0x66, 0x72);
    }
  }
  return kClear;
}

}  // namespace

UniqueIcon MakeMeterIcon(int size, int frame) {
  return Render(size, [frame](double x, double y) { return MeterPixel(x, y, frame); });
}

UniqueIcon MakeGlyphIcon(int size, Glyph glyph) {
  return Render(size, [glyph](double x, double y) { return GlyphPixel(x, y, glyph); });
}

}  // namespace tallyra::ui::win32
