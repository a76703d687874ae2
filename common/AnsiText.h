#pragma once
// Texts cut to a byte limit in the ANSI code page (936/GBK), as fixed-size
// record fields and table columns need them.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/platform/TextCodec.h"

namespace tallyra {

// The longest start of `ansi` that fits into `maxBytes` without ending
// inside a double-byte character.
std::string_view CutAnsi(std::string_view ansi, std::size_t maxBytes);

// UTF-8 text in its ANSI form, cut to `maxBytes`.
std::string ToAnsiCut(const TextCodec& codec, std::string_view utf8, std::size_t maxBytes);

}  // namespace tallyra
