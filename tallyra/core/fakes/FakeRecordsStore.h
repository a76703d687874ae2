#pragma once

#include <string>
#include <vector>

#include "tallyra/core/RecordsStore.h"

namespace tallyra::core::fakes {

// Keeps the appended records; answers with `outcome`.
class FakeRecordsStore : public RecordsStore {
 public:
  // `log`, when given, gets a line for each table creation.
  explicit FakeRecordsStore(std::vector<std::string>* log = nullptr) : log_(log) {}
  StoreResult CreateTable() override {
    ++tablesCreated;
    if (log_) log_->push_back("open records store");
    return {outcome, repair};
  }
  StoreResult Append(const SessionRecord& record) override {
    records.push_back(record);
    return {outcome, repair};
  }
  std::vector<SessionRecord> records;
  int tablesCreated = 0;
  StoreOutcome outcome = StoreOutcome::Done;
  RecordsRepair repair = RecordsRepair::None;

 private:
  std::vector<std::string>* log_;
};

}  // namespace tallyra::core::fakes
