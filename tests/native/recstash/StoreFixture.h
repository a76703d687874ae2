/*
 * Shared setup for the store tests. FakeHost gives the store a program folder, a changeable user
 * name, a GBK codec and a fixed clock. Session builds a record with set texts and byte counts from
 * a day, a start time and a length. StoreCallsTest ties a TempFolder to a FakeHost, wraps
 * InsertDataCall, and reads every column back in ID order through SqliteProbe.
 */
#pragma once
// A program folder of its own for the store's calls, and a session to store.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/posix/GbkCodec.h"
#include "recstash/StoreCalls.h"
#include "tests/recstash/SqliteProbe.h"

namespace tallyra::recstash {

using testing::SqliteProbe;
using testing::TempFolder;
using Rows = SqliteProbe::Rows;

class FakeHost : public StoreHost {
 public:
  explicit FakeHost(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path ProgramFolder() const override { return folder_; }
  std::string UserName() const override { return user; }
  const TextCodec& Codec() const override { return codec_; }
  // Now is fixed, so the dated names moved-aside files are kept under are known to the tests.
  LocalDateTime Now() const override { return *LocalDateTime::FromFields({2026, 12, 13, 9, 30}); }

  // Tests change this between calls to store rows under another user.
  std::string user = "王小明";

 private:
  std::filesystem::path folder_;
  GbkCodec codec_;
};

inline SessionRecord Session(int day, int hour, int minute, int seconds) {
  SessionRecord r;
  r.BeginTime = *LocalDateTime::FromFields({2026, 12, day, hour, minute, 0, 0});
  // Days as a fraction: 60 seconds adds 60/86400 of a day.
  r.EndTime = r.BeginTime.AddDays(seconds / 86400.0);
  r.UseTimeI = seconds;
  r.UseTimeS = "00:30:00";
  // Rounds up to whole minutes: 60 s gives 1, 61 s gives 2.
  r.UseMin = (seconds + 59) / 60;
  r.NetName = "宽带连接";
  r.DeviceName = "WAN Miniport (PPPOE)";
  r.ClientIP = "10.20.30.40";
  r.RecByteI = 1000;
  r.RecByteS = "1000 B";
  r.SentByteI = 200;
  r.SentByteS = "200 B";
  return r;
}

class StoreCallsTest : public ::testing::Test {
 protected:
  std::filesystem::path Database() const { return folder.Path() / "data" / "conn.dat"; }

  std::int32_t Insert(const SessionRecord& record) { return InsertTold(record).code; }
  // The buffer lives until the call returns, since Data points into it.
  StoreResult InsertTold(const SessionRecord& record) {
    ConnectionDataBuffer buffer(record, codec);
    return InsertDataCall(host, buffer.Data());
  }

  Rows AllRows() {
    SqliteProbe probe(Database());
    return probe.Query(
        "SELECT ID, BeginTime, EndTime, UseTimeI, UseTimeS, UseMin, NetName, DeviceName, "
        "ClientIP, RecByteI, RecByteS, SentByteI, SentByteS, UserName, Date FROM conn ORDER BY ID");
  }

  TempFolder folder;
  // Declared after folder, so folder is constructed first and its path is ready.
  FakeHost host{folder.Path()};
  GbkCodec codec;
};

}  // namespace tallyra::recstash
