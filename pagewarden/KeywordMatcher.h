#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tallyra::pagewarden {

// Answers whether any of a fixed set of keywords occurs in a text: an
// Aho-Corasick automaton over bytes, exact and case-sensitive. Empty
// keywords never match. Building copies what it needs, so the keywords may
// go away afterwards.
class KeywordMatcher {
 public:
  KeywordMatcher();
  explicit KeywordMatcher(std::vector<std::string_view> keywords);

  [[nodiscard]] bool Matches(std::string_view text) const noexcept;
  [[nodiscard]] bool Empty() const noexcept { return label_.size() <= 1; }

 private:
  void BuildFromSorted(const std::vector<std::string_view>& keywords);
  void ComputeFailureLinks();
  [[nodiscard]] std::uint32_t Child(std::uint32_t node, unsigned char c) const noexcept;

  // Nodes are numbered breadth first, so the children of node n are the
  // nodes firstChild_[n] .. firstChild_[n + 1] - 1, in increasing label order.
  std::vector<std::uint32_t> firstChild_;
  std::vector<unsigned char> label_;    // the byte on the edge into the node
  std::vector<std::uint32_t> failure_;  // longest proper suffix that is a node
  std::vector<unsigned char> matched_;  // a keyword ends here or at a suffix
  std::uint32_t rootStep_[256]{};       // the root's move on every byte
};

}  // namespace tallyra::pagewarden
