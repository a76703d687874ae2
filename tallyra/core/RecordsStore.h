#pragma once
// The records store library as the main window uses it: Recstash.dll,
// loaded from the program folder for each call and unloaded after it.

#include "common/ConnectionData.h"
#include "common/RecordsRepair.h"

namespace tallyra::core {

enum class StoreOutcome {
  Done,       // the export returned 0
  Failed,     // the export returned 1
  NoLibrary,  // Recstash.dll could not be loaded
  NoExport,   // the library lacks the export
};

struct StoreResult {
  StoreOutcome outcome = StoreOutcome::Done;
  // What the library mended on the way (it tells only with a result of 0).
  RecordsRepair repair = RecordsRepair::None;
};

class RecordsStore {
 public:
  virtual ~RecordsStore() = default;
  // CreatDB: makes sure the session table exists.
  virtual StoreResult CreateTable() = 0;
  // InsertData with the record.
  virtual StoreResult Append(const SessionRecord& record) = 0;
};

}  // namespace tallyra::core
