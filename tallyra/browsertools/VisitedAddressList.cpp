/*
 * Keeps the visited addresses in a vector whose order is their age, and matches them ignoring
 * ASCII letter case.
 */
#include "tallyra/browsertools/VisitedAddressList.h"

#include <algorithm>

#include "common/AsciiCase.h"

namespace tallyra::browsertools {
namespace {

auto SameAddress(std::string_view address) {
  return [address](const std::string& entry) { return EqualsIgnoringAsciiCase(entry, address); };
}

}  // namespace

void VisitedAddressList::Add(std::string_view address, std::size_t capacity) {
  if (std::ranges::none_of(entries_, SameAddress(address))) entries_.emplace_back(address);
  // This runs even for a duplicate, so an over-full list still loses its oldest entry. With
  // capacity 0, each added address is dropped at once.
  if (entries_.size() > capacity) entries_.erase(entries_.begin());
}

void VisitedAddressList::Remove(std::string_view address) {
  auto found = std::ranges::find_if(entries_, SameAddress(address));
  if (found != entries_.end()) entries_.erase(found);
}

}  // namespace tallyra::browsertools
