#pragma once
// Telling UTF-8 text from bytes in another encoding.

#include <string_view>

namespace tallyra {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Well-formed UTF-8: no overlong forms, surrogates, code points beyond
// U+10FFFF or sequences cut short.
bool IsValidUtf8(std::string_view text);

}  // namespace tallyra
