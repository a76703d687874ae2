#include "pagewarden/KeywordMatcher.h"

#include <algorithm>
#include <limits>

namespace tallyra::pagewarden {
namespace {

constexpr std::uint32_t kRoot = 0;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// Up to this many children a linear scan beats a binary search.
constexpr std::uint32_t kLinearScanLimit = 8;

}  // namespace

KeywordMatcher::KeywordMatcher() : firstChild_{1, 1}, label_{0}, failure_{kRoot}, matched_{0} {}

KeywordMatcher::KeywordMatcher(std::vector<std::string_view> keywords) {
  std::erase_if(keywords, [](std::string_view k) { return k.empty(); });
  std::sort(keywords.begin(), keywords.end());
  BuildFromSorted(keywords);
  ComputeFailureLinks();
}

void KeywordMatcher::BuildFromSorted(const std::vector<std::string_view>& keywords) {
  // Laid out breadth first straight from the sorted list: the keywords below
  // a node at depth d are a run of the list, and its children split that run
  // by the byte at position d.
  struct Run {
    std::uint32_t begin, end;
  };
  std::vector<Run> runs{{0, static_cast<std::uint32_t>(keywords.size())}};
  std::size_t estimate = 1;
  for (auto k : keywords) estimate += k.size();
  runs.reserve(estimate);
  firstChild_.reserve(estimate + 1);
  label_.reserve(estimate);
  matched_.reserve(estimate);
  label_.push_back(0);
  matched_.push_back(0);

  std::size_t depth = 0;
  std::uint32_t levelEnd = 1;  // first node of the next depth
  for (std::uint32_t node = 0; node < runs.size(); ++node) {
    if (node == levelEnd) {
      ++depth;
      levelEnd = static_cast<std::uint32_t>(runs.size());
    }
    firstChild_.push_back(static_cast<std::uint32_t>(runs.size()));
    auto [begin, end] = runs[node];
    // Sorted, so a keyword that ends here comes first; the ones continuing
    // it add nothing, as only whether some keyword occurs matters.
    if (begin < end && keywords[begin].size() == depth) {
      matched_[node] = 1;
      continue;
    }
    while (begin < end) {
      auto c = static_cast<unsigned char>(keywords[begin][depth]);
      auto next = begin + 1;
      while (next < end && static_cast<unsigned char>(keywords[next][depth]) == c) ++next;
      runs.push_back({begin, next});
      label_.push_back(c);
      matched_.push_back(0);
      begin = next;
    }
  }
  firstChild_.push_back(static_cast<std::uint32_t>(runs.size()));
}

std::uint32_t KeywordMatcher::Child(std::uint32_t node, unsigned char c) const noexcept {
  std::uint32_t begin = firstChild_[node];
  std::uint32_t end = firstChild_[node + 1];
  if (end - begin <= kLinearScanLimit) {
    for (auto i = begin; i < end; ++i)
      if (label_[i] == c) return i;
    return kNone;
  }
  auto first = label_.begin() + begin;
  auto last = label_.begin() + end;
  auto found = std::lower_bound(first, last, c);
  return found != last && *found == c ? static_cast<std::uint32_t>(found - label_.begin()) : kNone;
}

void KeywordMatcher::ComputeFailureLinks() {
  auto count = static_cast<std::uint32_t>(label_.size());
  for (unsigned c = 0; c < 256; ++c) {
    auto child = Child(kRoot, static_cast<unsigned char>(c));
    rootStep_[c] = child == kNone ? kRoot : child;
  }
  failure_.assign(count, kRoot);
  // Breadth-first order visits every node after its parent and after every
  // node its failure link can reach, which are shallower.
  for (std::uint32_t parent = 0; parent < count; ++parent) {
    for (auto node = firstChild_[parent]; node < firstChild_[parent + 1]; ++node) {
      if (parent != kRoot) {
        auto state = failure_[parent];
        auto c = label_[node];
        std::uint32_t next = kNone;
        while (state != kRoot && (next = Child(state, c)) == kNone) state = failure_[state];
        failure_[node] = state == kRoot ? rootStep_[c] : next;
      }
      matched_[node] = matched_[node] | matched_[failure_[node]];
    }
  }
}

bool KeywordMatcher::Matches(std::string_view text) const noexcept {
  std::uint32_t state = kRoot;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    for (;;) {
      if (state == kRoot) {
        state = rootStep_[c];
        break;
      }
      auto next = Child(state, c);
      if (next != kNone) {
        state = next;
        break;
      }
      state = failure_[state];
    }
    if (matched_[state]) return true;
  }
  return false;
}

}  // namespace tallyra::pagewarden
