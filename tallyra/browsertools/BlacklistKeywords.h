#pragma once
// Adds a keyword to the guard's blacklist file (url.txt): one keyword per
// line, CR LF, ANSI code page. The lines already there are written back
// byte for byte, whatever their code page.

#include <string_view>

#include "common/platform/FileSystem.h"
#include "common/platform/TextCodec.h"

namespace tallyra::browsertools {

enum class BlacklistAddition { Added, AlreadyListed, Unreadable, Unwritable };

// `keyword` is UTF-8 and is compared with the lines ignoring letter case. A
// missing file counts as empty and is created.
[[nodiscard]] BlacklistAddition AddBlacklistKeyword(FileSystem& files, const TextCodec& codec,
                                                    std::string_view path,
                                                    std::string_view keyword);

}  // namespace tallyra::browsertools
