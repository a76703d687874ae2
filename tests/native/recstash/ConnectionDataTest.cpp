/*
 * Checks both directions across the caller boundary: ConnectionDataBuffer turns a SessionRecord
 * into a ConnectionData whose texts are ANSI through the codec, and ReadConnectionData turns one
 * back into UTF-8. A record whose texts fit comes back equal. On the read side, a text longer than
 * its column is cut at a character boundary, and a null text pointer reads as empty.
 */
#include "common/ConnectionData.h"

#include <gtest/gtest.h>

#include "common/posix/GbkCodec.h"

namespace tallyra {
namespace {

// RecByteI lies above the signed 32-bit range and SentByteI above the unsigned 32-bit range, so
// any narrowing on the way would show in the round trip.
SessionRecord Sample() {
  SessionRecord r;
  r.BeginTime = *LocalDateTime::FromFields({2026, 12, 11, 23, 50, 0, 0});
  r.EndTime = *LocalDateTime::FromFields({2026, 12, 12, 0, 20, 0, 0});
  r.UseTimeI = 1800;
  r.UseTimeS = "00:30:00";
  r.UseMin = 30;
  r.NetName = "宽带连接";
  r.DeviceName = "WAN Miniport (PPPOE)";
  r.ClientIP = "10.20.30.40";
  r.RecByteI = 3'000'000'000ULL;
  r.RecByteS = "2.79 GB";
  r.SentByteI = 5'000'000'000ULL;
  r.SentByteS = "4.66 GB";
  return r;
}

TEST(ConnectionData, CrossesTheBoundaryUnchangedWhenTextsFit) {
  GbkCodec codec;
  SessionRecord record = Sample();
  ConnectionDataBuffer buffer(record, codec);
  EXPECT_STREQ(buffer.Data()->NetName, "\xBF\xED\xB4\xF8\xC1\xAC\xBD\xD3");
  EXPECT_EQ(buffer.Data()->RecByteI, 3'000'000'000ULL);
  EXPECT_EQ(ReadConnectionData(*buffer.Data(), codec), record);
}

TEST(ConnectionData, TheStoreCutsTextsLongerThanTheirColumnWhateverTheCallerSent) {
  GbkCodec codec;
  SessionRecord record = Sample();
  // 1 + 30 ASCII bytes plus ten double-byte characters make 51 bytes. The read keeps 49 of them,
  // ending after the ninth whole character.
  record.NetName = "a" + std::string(30, 'x') + "连接连接连接连接连接";  // 51 ANSI bytes
  record.ClientIP = "1234:5678:9abc:def0::1";
  ConnectionDataBuffer buffer(record, codec);
  EXPECT_EQ(std::string(buffer.Data()->NetName).size(), 51u);  // the caller sends it whole
  const SessionRecord read = ReadConnectionData(*buffer.Data(), codec);
  EXPECT_EQ(read.NetName, "a" + std::string(30, 'x') + "连接连接连接连接连");
  EXPECT_EQ(read.ClientIP, "1234:5678:9abc:d");

  // Cut at a character boundary: 0xB0B0 is one character.
  std::string longAnsi = "a" + std::string(50, '\xB0');
  // This copy's NetName points into longAnsi, which must outlive the read.
  ConnectionData raw = *buffer.Data();
  raw.NetName = longAnsi.c_str();
  // The read gives UTF-8, so it is converted back to ANSI to compare bytes. Each 0xB0 pair is one
  // character, and the 49 bytes kept end after a whole pair.
  EXPECT_EQ(codec.ToAnsi(ReadConnectionData(raw, codec).NetName).text, longAnsi.substr(0, 49));
}

TEST(ConnectionData, NullTextsReadAsEmpty) {
  GbkCodec codec;
  // Value-initialised, so every text pointer is null and every number is zero.
  ConnectionData raw{};
  SessionRecord record = ReadConnectionData(raw, codec);
  EXPECT_EQ(record.NetName, "");
  EXPECT_EQ(record.SentByteS, "");
}

}  // namespace
}  // namespace tallyra
