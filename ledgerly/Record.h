/*
 * Holds one session-table row as strings, indexed by Field. The enumerators must follow the
 * table's column order, and the static_assert pins that Date lands on the column named Date.
 */
#pragma once
// One row of the session table as text, by field.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/SessionTable.h"

namespace tallyra::ledgerly {

enum class Field {
  ID,
  BeginTime,
  EndTime,
  UseTimeI,
  UseTimeS,
  UseMin,
  NetName,
  DeviceName,
  ClientIP,
  RecByteI,
  RecByteS,
  SentByteI,
  SentByteS,
  UserName,
  Date
};
// In table order.
inline constexpr std::size_t kFieldCount = tallyra::session_table::kColumns.size();
static_assert(tallyra::session_table::kColumns[static_cast<int>(Field::Date)].name == "Date");

struct Record {
  std::array<std::string, kFieldCount> values;
  // The Field's numeric value is the array index, with no further check.
  const std::string& operator[](Field field) const { return values[static_cast<int>(field)]; }
  std::string& operator[](Field field) { return values[static_cast<int>(field)]; }
};

}  // namespace tallyra::ledgerly
