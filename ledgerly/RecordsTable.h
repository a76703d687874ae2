#pragma once
// The session table as the viewer reads it: SQLite, dates as ISO text,
// texts as UTF-8, ID the integer primary key.

#include <string_view>

namespace ledgerly {

inline constexpr std::string_view kTable = "conn";

}  // namespace ledgerly
