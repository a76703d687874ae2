#pragma once
// One row of the session table as text, by field.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ledgerly {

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
inline constexpr std::size_t kFieldCount = 15;
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "ID",       "BeginTime", "EndTime",    "UseTimeI", "UseTimeS",
    "UseMin",   "NetName",   "DeviceName", "ClientIP", "RecByteI",
    "RecByteS", "SentByteI", "SentByteS",  "UserName", "Date"};

struct Record {
  std::array<std::string, kFieldCount> values;
  const std::string& operator[](Field field) const { return values[static_cast<int>(field)]; }
  std::string& operator[](Field field) { return values[static_cast<int>(field)]; }
};

}  // namespace ledgerly
