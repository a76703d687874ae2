/*
 * Cuts ANSI text at a byte limit without splitting a double-byte character, and converts UTF-8 to
 * ANSI before cutting.
 */
#include "common/AnsiText.h"

namespace tallyra {

std::string_view CutAnsi(std::string_view ansi, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < ansi.size()) {
    auto byte = static_cast<unsigned char>(ansi[end]);
    std::size_t width = byte >= 0x81 && byte <= 0xFE ? 2 : 1;
    // Limit 3 on "a" followed by two double-byte characters keeps 3 bytes, and a final lead byte
    // with no trail byte is dropped.
    if (end + width > maxBytes || end + width > ansi.size()) break;
    end += width;
  }
  return ansi.substr(0, end);
}

std::string ToAnsiCut(const TextCodec& codec, std::string_view utf8, std::size_t maxBytes) {
  std::string ansi = codec.ToAnsi(utf8).text;
  ansi.resize(CutAnsi(ansi, maxBytes).size());
  return ansi;
}

}  // namespace tallyra
