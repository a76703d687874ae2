#pragma once
// The addresses guarded browser windows went to, oldest first, for this run
// of the program only. No two entries are equal ignoring letter case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tallyra/core/PlannedParts.h"

namespace tallyra::browsertools {

class VisitedAddressList final : public core::VisitedAddresses {
 public:
  // core::VisitedAddresses: empty at start, dropped at exit.
  void Create() override { entries_.clear(); }
  void Release() override { entries_.clear(); }

  // Appends an address not held yet; then, over `capacity`, drops the oldest
  // entry (one only: a lowered capacity shrinks the list one notice at a time).
  void Add(std::string_view address, std::size_t capacity);
  // Removes the entry equal to `address` ignoring letter case, if any.
  void Remove(std::string_view address);
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace tallyra::browsertools
