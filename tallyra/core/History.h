#pragma once
// Lines of the History section: one per closed billing month.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/LocalDateTime.h"
#include "tallyra/core/HistoryView.h"

namespace tallyra::core {

// "2004年04月": the year and month in which the closed billing month ended.
std::string HistoryKey(LocalDateTime monthEnd);
// Used time, bytes received and bytes sent, joined by "|".
std::string HistoryValue(std::int64_t seconds, std::int64_t bytesIn, std::int64_t bytesOut);
// The list row of one key=value line; nullopt for a line with nothing in it.
std::optional<HistoryRow> HistoryRowOf(std::string_view key, std::string_view value);

}  // namespace tallyra::core
