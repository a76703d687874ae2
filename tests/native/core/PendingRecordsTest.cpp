// Records kept on disk until the store takes them: the file's form, the
// order, a write that fails, and the writer's thread that keeps the window
// from waiting on the database.
#include "tallyra/core/PendingRecords.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <limits>
#include <mutex>
#include <vector>

#include "common/fakes/FakeUiThread.h"
#include "common/fakes/MemoryFileSystem.h"
#include "tallyra/core/RecordsWriter.h"
#include "tallyra/core/fakes/FakeRecordsStore.h"

namespace tallyra::core {
namespace {

// The pending file the tests read back and check for existence.
constexpr const char* kFile = "C:\\Tallyra\\data\\conn.pending";

// Every field depends on n, so equality checks catch a swapped or repeated record. For example,
// Record(2) has UseTimeI 120, UseTimeS 00:02:00 and RecByteI 2000.
SessionRecord Record(int n) {
  SessionRecord record;
  record.BeginTime = LocalDateTime(46000.5 + n / 1000.0);
  record.EndTime = LocalDateTime(46000.6 + n / 1000.0);
  record.UseTimeI = 60 * n;
  record.UseTimeS = "00:0" + std::to_string(n) + ":00";
  record.UseMin = n;
  record.NetName = "宽带连接 " + std::to_string(n);
  record.DeviceName = "Realtek PCIe GbE";
  record.ClientIP = "10.77.0.2";
  record.RecByteI = 1000u * n;
  record.RecByteS = "1 KB";
  record.SentByteI = 100u * n;
  record.SentByteS = "100 B";
  return record;
}

// Collects store reports under a mutex, because the records writer reports from its own thread.
// Events() returns a copy taken under the lock.
struct HeardReports : StoreReports {
  void Told(StoreEvent event, const StoreResult&) override {
    std::lock_guard lock(mutex);
    events.push_back(event);
  }
  std::vector<StoreEvent> Events() {
    std::lock_guard lock(mutex);
    return events;
  }
  std::mutex mutex;
  std::vector<StoreEvent> events;
};

TEST(PendingRecordsFile, EveryFieldReadsBackExactlyAndABadLineIsCounted) {
  SessionRecord odd = Record(1);
  // The name mixes a tab, a backslash and CR LF. With the empty device, a full-precision time and
  // the extreme integers, every field must survive Format and Parse unchanged.
  odd.NetName = "tab\there\\ and\r\nline";
  odd.DeviceName = "";
  odd.BeginTime = LocalDateTime(46000.123456789012345);
  odd.RecByteI = std::numeric_limits<std::uint64_t>::max();
  odd.UseTimeI = std::numeric_limits<std::int32_t>::min();
  const std::deque<SessionRecord> records{odd, Record(2)};
  const std::string text = PendingRecords::Format(records);
  // Two records give exactly two newlines, so line breaks inside fields are written in another
  // form.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);

  std::deque<SessionRecord> read;
  // Parse returns the number of lines it could not read: here 2, for the two trailing lines. The
  // two good records are still read in order.
  EXPECT_EQ(PendingRecords::Parse(text + "not a record\n46000\tx\n", read), 2);
  EXPECT_EQ(read, records);
}

class PendingRecordsTest : public ::testing::Test {
 protected:
  // Reads the kept file back, expecting no bad lines; a missing file gives an empty list.
  std::deque<SessionRecord> InFile() {
    std::deque<SessionRecord> read;
    if (auto text = files.ReadFile(kFile)) {
      EXPECT_EQ(PendingRecords::Parse(*text, read), 0);
    }
    return read;
  }

  tallyra::fakes::MemoryFileSystem files;
  core::fakes::FakeRecordsStore store;
  HeardReports reports;
  PendingRecords pending{files, kFile};
};

TEST_F(PendingRecordsTest, RecordsTheStoreRefusesAreKeptInOrderAndStoredInOrderByTheNextRun) {
  store.outcome = StoreOutcome::Failed;
  for (int n = 1; n <= 3; ++n) {
    pending.Add(Record(n));
    // Each pass stops at the first record the store refuses. With the store failing, every pass
    // tries only Record(1).
    EXPECT_FALSE(pending.StorePass(store, reports));
  }
  // Only the first was tried each time, and the failure was told once.
  EXPECT_EQ(store.records, (std::vector<SessionRecord>(3, Record(1))));
  EXPECT_EQ(reports.Events(), std::vector<StoreEvent>{StoreEvent::NotStoredYet});
  EXPECT_EQ(InFile(), (std::deque<SessionRecord>{Record(1), Record(2), Record(3)}));

  // The next run, with the database free again.
  store.outcome = StoreOutcome::Done;
  store.records.clear();
  // A fresh PendingRecords on the same path stands for the next run and must load the three
  // records from the file.
  PendingRecords next(files, kFile);
  // A leftover temporary file beside the kept file; after loading and a full store pass it must be
  // gone.
  files.Put(std::string(kFile) + ".12.34.tmp", "cut off");
  next.Load(reports);
  EXPECT_TRUE(next.StorePass(store, reports));
  EXPECT_EQ(store.records, (std::vector<SessionRecord>{Record(1), Record(2), Record(3)}));
  EXPECT_FALSE(files.FileExists(kFile));
  EXPECT_FALSE(files.FileExists(std::string(kFile) + ".12.34.tmp"));
}

TEST_F(PendingRecordsTest, AFailedWriteLeavesTheFileAsItWasAndTheRecordIsStillStored) {
  store.outcome = StoreOutcome::Failed;
  pending.Add(Record(1));
  EXPECT_FALSE(pending.StorePass(store, reports));
  // From here writes fail, so the file still holds only Record(1). Record(2) is held in memory and
  // must still reach the store.
  files.failWrites = true;
  pending.Add(Record(2));
  EXPECT_EQ(InFile(), std::deque<SessionRecord>{Record(1)});
  // Neither stored nor written: told once.
  EXPECT_FALSE(pending.StorePass(store, reports));
  // Two failing passes still yield a single NotStoredYet and a single KeepFailed.
  EXPECT_FALSE(pending.StorePass(store, reports));
  EXPECT_EQ(reports.Events(),
            (std::vector<StoreEvent>{StoreEvent::NotStoredYet, StoreEvent::KeepFailed}));
  reports.events.clear();

  files.failWrites = false;
  store.outcome = StoreOutcome::Done;
  store.records.clear();
  // Once the store and writes work again, both records are stored in order. Each is reported as
  // Stored, then one AllStoredLater follows.
  EXPECT_TRUE(pending.StorePass(store, reports));
  EXPECT_EQ(store.records, (std::vector<SessionRecord>{Record(1), Record(2)}));
  EXPECT_EQ(reports.Events(), (std::vector<StoreEvent>{StoreEvent::Stored, StoreEvent::Stored,
                                                       StoreEvent::AllStoredLater}));
}

TEST_F(PendingRecordsTest, UnreadableLinesAreToldAndTheRestIsKept) {
  // One good record followed by a line that cannot be read.
  files.Put(kFile, PendingRecords::Format({Record(1)}) + "garbage\n");
  pending.Load(reports);
  EXPECT_EQ(reports.Events(), std::vector<StoreEvent>{StoreEvent::KeptUnreadable});
  EXPECT_EQ(pending.Size(), 1u);
}

// A store whose calls the test holds at their start.
class GatedStore : public RecordsStore {
 public:
  // Creating the table always succeeds.
  StoreResult CreateTable() override { return {}; }
  // Counts the call and wakes waiters before blocking, so a test can see the writer's thread is
  // inside the store while the gate is closed.
  StoreResult Append(const SessionRecord& record) override {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    // Refusals set by FailNext are used up first, one per call, even after the gate is open.
    if (failures_ > 0) {
      --failures_;
      return {StoreOutcome::Failed};
    }
    records_.push_back(record);
    changed_.notify_all();
    return {};
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // The next count calls to Append are refused.
  void FailNext(int count) {
    std::lock_guard lock(mutex_);
    failures_ = count;
  }
  int Entered() {
    std::lock_guard lock(mutex_);
    return entered_;
  }
  std::vector<SessionRecord> Records() {
    std::lock_guard lock(mutex_);
    return records_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int entered_ = 0;
  int failures_ = 0;
  std::vector<SessionRecord> records_;
};

class RecordsWriterTest : public PendingRecordsTest {
 protected:
  // Pumps the UI thread, which receives the writer's reports, until the store holds count rows and
  // nothing is left pending.
  bool PumpUntilStored(std::size_t count) {
    return ui.PumpUntil([&] { return gated.Records().size() >= count && pending.Size() == 0; });
  }
  tallyra::fakes::FakeUiThread ui;
  GatedStore gated;
};

TEST_F(RecordsWriterTest, AddingNeverWaitsOnABusyStoreAndTheRowsFollowInOrder) {
  // Retries every millisecond, so refused rows are tried again almost at once.
  RecordsWriter writer(gated, pending, ui, std::chrono::milliseconds(1));
  writer.Open(reports);
  writer.Add(Record(1));
  // The start's report waits for this thread.
  ASSERT_TRUE(ui.PumpUntil([&] { return gated.Entered() >= 1; }));
  // The store holds the first row; the second is kept at once.
  writer.Add(Record(2));
  // Record(2) was written to the file while the store still held Record(1), so Add did not wait on
  // the store.
  EXPECT_EQ(InFile(), (std::deque<SessionRecord>{Record(1), Record(2)}));
  gated.Open();
  ASSERT_TRUE(PumpUntilStored(2));
  EXPECT_EQ(gated.Records(), (std::vector<SessionRecord>{Record(1), Record(2)}));
  // Storing every row removes the kept file.
  EXPECT_FALSE(files.FileExists(kFile));
}

TEST_F(RecordsWriterTest, ARefusedRowIsTriedAgainUntilItIsStoredAndBothAreTold) {
  gated.Open();
  // Three refusals, then success. Only one NotStoredYet is expected among the four reports.
  gated.FailNext(3);
  RecordsWriter writer(gated, pending, ui, std::chrono::milliseconds(1));
  writer.Open(reports);
  writer.Add(Record(1));
  ASSERT_TRUE(PumpUntilStored(1));
  ASSERT_TRUE(ui.PumpUntil([&] { return reports.Events().size() >= 4; }));
  EXPECT_EQ(reports.Events(),
            (std::vector<StoreEvent>{StoreEvent::TableOpened, StoreEvent::NotStoredYet,
                                     StoreEvent::Stored, StoreEvent::AllStoredLater}));
}

TEST_F(RecordsWriterTest, CloseStoresTheLastRowOnTheCallersThread) {
  gated.Open();
  RecordsWriter writer(gated, pending, ui, std::chrono::milliseconds(1));
  writer.Open(reports);
  writer.Add(Record(1));
  // Close stores the pending row before returning, so no pumping is needed before the checks.
  writer.Close();
  EXPECT_EQ(gated.Records(), std::vector<SessionRecord>{Record(1)});
  EXPECT_EQ(pending.Size(), 0u);
}

TEST_F(RecordsWriterTest, CloseAfterAFailureLeavesTheRowKeptForTheNextStart) {
  gated.Open();
  gated.FailNext(1'000'000);
  // An hour between retries means nothing is retried before Close, and every call fails anyway.
  RecordsWriter writer(gated, pending, ui, std::chrono::hours(1));
  writer.Open(reports);
  writer.Add(Record(1));
  // Waits for two reports, so the first attempt has run and failed before closing.
  ASSERT_TRUE(ui.PumpUntil([&] { return reports.Events().size() >= 2; }));
  writer.Close();
  EXPECT_EQ(InFile(), std::deque<SessionRecord>{Record(1)});
}

}  // namespace
}  // namespace tallyra::core
