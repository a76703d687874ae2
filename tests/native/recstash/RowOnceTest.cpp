// A session handed over again after a crash is stored once: the store
// keeps one of two identical rows, and the kept-records list of the caller
// hands over exactly what it handed before.
#include <gtest/gtest.h>

#include "common/fakes/MemoryFileSystem.h"
#include "tallyra/core/PendingRecords.h"
#include "tests/native/recstash/StoreFixture.h"

namespace tallyra::recstash {
namespace {

TEST_F(StoreCallsTest, ARowEqualToAStoredOneIsNotStoredAgainButOneDifferingAnywhereIs) {
  const SessionRecord record = Session(11, 10, 0, 60);
  ASSERT_EQ(Insert(record), kSuccess);
  ASSERT_EQ(Insert(record), kSuccess);
  EXPECT_EQ(AllRows().size(), 1u);

  SessionRecord bytes = record;
  bytes.SentByteI += 1;
  SessionRecord end = record;
  end.EndTime = end.EndTime.AddDays(0.001 / 86400);  // one millisecond later
  ASSERT_EQ(Insert(bytes), kSuccess);
  ASSERT_EQ(Insert(end), kSuccess);
  host.user = "李四";
  ASSERT_EQ(Insert(record), kSuccess);
  EXPECT_EQ(AllRows().size(), 4u);
}

// The caller's side over the real store.
class StoreOfCalls : public core::RecordsStore {
 public:
  StoreOfCalls(const StoreHost& host, const TextCodec& codec) : host_(host), codec_(codec) {}
  core::StoreResult CreateTable() override { return Told(CreatDbCall(host_)); }
  core::StoreResult Append(const SessionRecord& record) override {
    ++appends;
    if (refuse) return {core::StoreOutcome::Failed};
    const core::StoreResult result =
        Told(InsertDataCall(host_, ConnectionDataBuffer(record, codec_).Data()));
    // The process dies with the row committed, before anything else runs.
    if (dieAfterCommit) throw Died();
    return result;
  }
  struct Died {};
  int appends = 0;
  bool refuse = false;
  bool dieAfterCommit = false;

 private:
  static core::StoreResult Told(StoreResult result) {
    return {result.code == kSuccess ? core::StoreOutcome::Done : core::StoreOutcome::Failed,
            result.repair};
  }
  const StoreHost& host_;
  const TextCodec& codec_;
};

struct Unheard : core::StoreReports {
  void Told(core::StoreEvent, const core::StoreResult&) override {}
};

TEST_F(StoreCallsTest, ARunCutOffBetweenTheCommitAndTheListsNoteStoresEachSessionOnce) {
  constexpr const char* kKept = "C:\\Tallyra\\data\\conn.pending";
  tallyra::fakes::MemoryFileSystem files;
  StoreOfCalls store(host, codec);
  Unheard reports;
  {
    core::PendingRecords pending(files, kKept);
    store.refuse = true;
    pending.Add(Session(11, 8, 0, 60));
    pending.Add(Session(11, 9, 0, 60));
    ASSERT_FALSE(pending.StorePass(store, reports));
    store.refuse = false;
    store.dieAfterCommit = true;
    EXPECT_THROW((void)pending.StorePass(store, reports), StoreOfCalls::Died);
    EXPECT_EQ(AllRows().size(), 1u);
  }
  store.dieAfterCommit = false;
  core::PendingRecords next(files, kKept);
  next.Load(reports);
  ASSERT_TRUE(next.StorePass(store, reports));
  EXPECT_EQ(store.appends, 4);  // refused, stored, and both handed over by the next run
  SqliteProbe probe(Database());
  EXPECT_EQ(probe.Query("SELECT ID, BeginTime FROM conn"),
            (Rows{{"1", "2026-12-11 08:00:00.000"}, {"2", "2026-12-11 09:00:00.000"}}));
}

}  // namespace
}  // namespace tallyra::recstash
