#pragma once
// What a skin picture must be before it is handed to the system: a Windows
// bitmap file whose header describes pixels the file really holds, within
// the size a skin needs.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tallyra::skins {

// A picture is tiled over a window element: one the size of a full HD
// screen (1920 x 1080) is as large as one can usefully be. The limits keep
// a bad file from taking hundreds of megabytes once the system has made its
// copies of the pixels.
inline constexpr std::uint64_t kMaxImagePixels = 1 << 21;
inline constexpr std::size_t kMaxImageBytes = 10 << 20;

enum class BitmapVerdict {
  Usable,
  Unusable,  // not a bitmap, or a header the file does not bear out
  TooLarge,  // beyond kMaxImagePixels or kMaxImageBytes
};

BitmapVerdict CheckBitmapFile(std::string_view bytes);

}  // namespace tallyra::skins
