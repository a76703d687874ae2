// libFuzzer target: any bytes as a skin file. Reading must never crash; every
// problem names a line of the text, and every value kept is within its range.
// The same bytes go through the UTF-8 and bitmap checks.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/Utf8Text.h"
#include "fuzz/Require.h"
#include "tallyra/skins/BitmapCheck.h"
#include "tallyra/skins/SkinLoader.h"
#include "tallyra/skins/SkinParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = tallyra::skins::ParseSkin(text);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const auto& problem : parsed.problems)
    Require(problem.line >= 1 && problem.line <= lines, "a problem names a line of the text");
  for (const auto& style : parsed.skin.elements) {
    if (style.fontPoints) Require(*style.fontPoints >= 6 && *style.fontPoints <= 72, "font size");
    if (style.fontFace) Require(!style.fontFace->empty(), "a font has a face");
    if (style.image) Require(style.image->line >= 1 && style.image->line <= lines, "image line");
  }
  Require(parsed.hasSkinSection || parsed.problems.empty(), "no problems outside a skin");
  (void)tallyra::IsValidUtf8(text);
  (void)tallyra::skins::CheckBitmapFile(text);
  return 0;
}
