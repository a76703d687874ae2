#pragma once
// ConnectionData: one finished stretch of online time, handed by Tallyra to
// Recstash.dll's InsertData. Both sides are built from this header; the
// caller owns the record and its texts for the one call.
//
// Layout (64-bit Windows, natural alignment, 96 bytes):
//   offset size field
//        0    8 BeginTime   double, local date-time
//        8    8 EndTime     double, local date-time
//       16    4 UseTimeI    int32, seconds
//       20    4 -           padding
//       24    8 UseTimeS    const char*
//       32    4 UseMin      int32, started minutes
//       36    4 -           padding
//       40    8 NetName     const char*
//       48    8 DeviceName  const char*
//       56    8 ClientIP    const char*
//       64    8 RecByteI    uint64, bytes received
//       72    8 RecByteS    const char*
//       80    8 SentByteI   uint64, bytes sent
//       88    8 SentByteS   const char*
// Texts are zero-terminated ANSI (code page 936); a null pointer is an empty
// text. Byte counts are 64-bit so a long session never wraps.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/LocalDateTime.h"
#include "common/platform/TextCodec.h"

namespace tallyra {

struct ConnectionData {
  double BeginTime;
  double EndTime;
  std::int32_t UseTimeI;
  const char* UseTimeS;
  std::int32_t UseMin;
  const char* NetName;
  const char* DeviceName;
  const char* ClientIP;
  std::uint64_t RecByteI;
  const char* RecByteS;
  std::uint64_t SentByteI;
  const char* SentByteS;
};

static_assert(sizeof(void*) == 8, "the record layout is the 64-bit one");
static_assert(offsetof(ConnectionData, UseTimeS) == 24);
static_assert(offsetof(ConnectionData, UseMin) == 32);
static_assert(offsetof(ConnectionData, NetName) == 40);
static_assert(offsetof(ConnectionData, RecByteI) == 64);
static_assert(offsetof(ConnectionData, SentByteS) == 88);
static_assert(sizeof(ConnectionData) == 96);

// The same session with UTF-8 texts, as the code on either side works with it.
struct SessionRecord {
  LocalDateTime BeginTime;
  LocalDateTime EndTime;
  std::int32_t UseTimeI = 0;
  std::string UseTimeS;
  std::int32_t UseMin = 0;
  std::string NetName;
  std::string DeviceName;
  std::string ClientIP;
  std::uint64_t RecByteI = 0;
  std::string RecByteS;
  std::uint64_t SentByteI = 0;
  std::string SentByteS;

  friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

// A ConnectionData with texts of its own, each in ANSI as it is: the store
// cuts each to its column, whoever calls it.
class ConnectionDataBuffer {
 public:
  ConnectionDataBuffer(const SessionRecord& record, const TextCodec& codec);
  ConnectionDataBuffer(const ConnectionDataBuffer&) = delete;
  ConnectionDataBuffer& operator=(const ConnectionDataBuffer&) = delete;

  const ConnectionData* Data() const { return &data_; }

 private:
  std::string useTimeS_, netName_, deviceName_, clientIp_, recByteS_, sentByteS_;
  ConnectionData data_{};
};

// The record as the store receives it: texts cut to their columns (at a
// character boundary) and converted to UTF-8. The one place a record's texts
// are cut, so the table holds no longer text from any caller.
SessionRecord ReadConnectionData(const ConnectionData& data, const TextCodec& codec);

}  // namespace tallyra
