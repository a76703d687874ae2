/*
 * Serves the grid's random row reads from one cached page of kPageRows rows, fetching again only
 * when an index falls in another page.
 */
#include "ledgerly/RecordResult.h"

#include "ledgerly/RecordsDatabase.h"

namespace tallyra::ledgerly {

RecordResult::RecordResult(RecordsDatabase& database, RecordQuery query, std::int64_t rows)
    : database_(database), query_(std::move(query)), rows_(rows) {}

const Record& RecordResult::At(std::int64_t index) {
  // Rounds down to a multiple of 256: index 600 loads rows 512..767 and reads offset 88.
  std::int64_t start = index - index % kPageRows;
  if (start != pageStart_) {
    page_ = database_.Fetch(query_, start, kPageRows);
    pageStart_ = start;
  }
  std::int64_t offset = index - start;
  // A short or failed page gives the shared empty record instead of reading past the page.
  return offset >= 0 && offset < static_cast<std::int64_t>(page_.size()) ? page_[offset] : empty_;
}

void RecordResult::ForEach(const std::function<bool(const Record&)>& visit) {
  // Runs its own query, so page_ and pageStart_ stay untouched.
  database_.ForEach(query_, visit);
}

}  // namespace tallyra::ledgerly
