#pragma once
// The records store library as the main window uses it: Recstash.dll,
// loaded from the program folder for each call and unloaded after it.

#include "common/ConnectionData.h"

namespace tallyra::core {

enum class StoreOutcome {
  Done,       // the export returned 0
  Failed,     // the export returned 1
  NoLibrary,  // Recstash.dll could not be loaded
  NoExport,   // the library lacks the export
};

class RecordsStore {
 public:
  virtual ~RecordsStore() = default;
  // CreatDB: makes sure the session table exists.
  virtual StoreOutcome CreateTable() = 0;
  // InsertData with the record.
  virtual StoreOutcome Append(const SessionRecord& record) = 0;
};

}  // namespace tallyra::core
