/*
 * Converts a session between its UTF-8 form and the ANSI record that crosses to the store. The
 * buffer converts each text once, keeps the strings and points the record's text fields at them,
 * so the record stays usable while the buffer lives unchanged. Reading back cuts each text to its
 * table column and converts it to UTF-8.
 */
#include "common/ConnectionData.h"

#include <string_view>

#include "common/AnsiText.h"
#include "common/SessionTable.h"

namespace tallyra {
namespace {

namespace table = session_table;

std::string ReadText(const char* ansi, const table::Column& column, const TextCodec& codec) {
  if (ansi == nullptr) return {};
  // Building the view measures the zero-terminated text, and the cut keeps only whole double-byte
  // characters within the column's byte size.
  return codec.ToUtf8(CutAnsi(ansi, column.size)).text;
}

}  // namespace

ConnectionDataBuffer::ConnectionDataBuffer(const SessionRecord& record, const TextCodec& codec)
    : useTimeS_(codec.ToAnsi(record.UseTimeS).text),
      netName_(codec.ToAnsi(record.NetName).text),
      deviceName_(codec.ToAnsi(record.DeviceName).text),
      clientIp_(codec.ToAnsi(record.ClientIP).text),
      recByteS_(codec.ToAnsi(record.RecByteS).text),
      sentByteS_(codec.ToAnsi(record.SentByteS).text) {
  data_.BeginTime = record.BeginTime.Value();
  data_.EndTime = record.EndTime.Value();
  data_.UseTimeI = record.UseTimeI;
  // These are pointers into this buffer's own strings, and copying is deleted because a copy's
  // record would still point here.
  data_.UseTimeS = useTimeS_.c_str();
  data_.UseMin = record.UseMin;
  data_.NetName = netName_.c_str();
  data_.DeviceName = deviceName_.c_str();
  data_.ClientIP = clientIp_.c_str();
  data_.RecByteI = record.RecByteI;
  data_.RecByteS = recByteS_.c_str();
  data_.SentByteI = record.SentByteI;
  data_.SentByteS = sentByteS_.c_str();
}

SessionRecord ReadConnectionData(const ConnectionData& data, const TextCodec& codec) {
  SessionRecord record;
  record.BeginTime = LocalDateTime(data.BeginTime);
  record.EndTime = LocalDateTime(data.EndTime);
  record.UseTimeI = data.UseTimeI;
  record.UseTimeS = ReadText(data.UseTimeS, table::kUseTimeS, codec);
  record.UseMin = data.UseMin;
  record.NetName = ReadText(data.NetName, table::kNetName, codec);
  record.DeviceName = ReadText(data.DeviceName, table::kDeviceName, codec);
  record.ClientIP = ReadText(data.ClientIP, table::kClientIp, codec);
  record.RecByteI = data.RecByteI;
  record.RecByteS = ReadText(data.RecByteS, table::kRecByteS, codec);
  record.SentByteI = data.SentByteI;
  record.SentByteS = ReadText(data.SentByteS, table::kSentByteS, codec);
  return record;
}

}  // namespace tallyra
