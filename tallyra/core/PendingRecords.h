#pragma once
// Session records kept on disk until the records store has taken them, in
// the order the sessions ended. The file is replaced whole at each change
// (a crash leaves the list before or after the change), and a record
// leaves it only once the store said it was stored. The store is called
// with no lock held, so adding a record never waits on the database.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "common/ConnectionData.h"
#include "common/platform/FileSystem.h"
#include "tallyra/core/RecordsStore.h"

namespace tallyra::core {

// What a pass over the kept records tells; every call comes on the thread
// that makes the pass.
enum class StoreEvent {
  TableOpened,     // CreatDB at start; its failure is no news
  Stored,          // one record stored
  NotStoredYet,    // the first record that failed after a success: it stays kept
  AllStoredLater,  // every kept record stored after a failure
  KeepFailed,      // a record not stored could not be written to the file either
  KeptUnreadable,  // lines of the file that could not be read were dropped
};

class StoreReports {
 public:
  virtual ~StoreReports() = default;
  virtual void Told(StoreEvent event, const StoreResult& result) = 0;
};

class PendingRecords {
 public:
  // `path`: the file, UTF-8; its folder is made when missing.
  PendingRecords(FileSystem& files, std::string path);

  // Reads what an earlier run kept (told KeptUnreadable when lines could
  // not be read) and removes the temporary files of a cut-off write.
  void Load(StoreReports& reports);
  // Keeps the record at the end. When the file cannot be written, it is
  // kept in memory for this run, and told when it cannot be stored either.
  void Add(const SessionRecord& record);
  std::size_t Size() const;

  // CreatDB, told as TableOpened.
  void OpenStore(RecordsStore& store, StoreReports& reports);
  // Stores the kept records oldest first, each removed once stored; the
  // first that fails ends the pass and stays first. Ends early when `stop`
  // is requested. True when none is left.
  bool StorePass(RecordsStore& store, StoreReports& reports, std::stop_token stop = {});
  // Whether the last pass ended on a failure.
  bool Failing() const;

  // The file's text for these records; the inverse of Parse.
  static std::string Format(const std::deque<SessionRecord>& records);
  // Reads `text` into `records`; returns how many lines could not be read.
  static int Parse(std::string_view text, std::deque<SessionRecord>& records);

 private:
  std::optional<SessionRecord> Front() const;
  void RemoveFront();
  // Sets whether the last pass failed; returns what it was.
  bool SwapFailing(bool failing);
  // True once for each time the file fell behind the list.
  bool TellUnwritten();
  // Writes the list; the caller holds mutex_.
  void WriteLocked();

  FileSystem& files_;
  const std::string path_;
  mutable std::mutex mutex_;
  std::deque<SessionRecord> records_;
  bool failing_ = false;
  // The file lags behind the list, and whether that was told.
  bool unwritten_ = false;
  bool unwrittenTold_ = false;
};

}  // namespace tallyra::core
