#pragma once
// The labels as the logic last set them: every text goes to the window and
// is kept here, so what the logic needs again never comes back from a window.

#include <map>
#include <string>
#include <string_view>

#include "tallyra/core/LabelView.h"

namespace tallyra::core {

class LabelBoard {
 public:
  explicit LabelBoard(LabelView& view) : view_(view) {}

  // A text the label already shows is not sent again: most labels stay the
  // same from one tick to the next.
  void Set(Label label, std::string_view text) {
    auto [place, added] = texts_.try_emplace(label, text);
    if (!added) {
      if (place->second == text) return;
      place->second = text;
    }
    view_.SetLabel(label, text);
  }
  // Empty until the label is first set.
  std::string Text(Label label) const {
    auto found = texts_.find(label);
    return found == texts_.end() ? std::string() : found->second;
  }

 private:
  LabelView& view_;
  std::map<Label, std::string> texts_;
};

}  // namespace tallyra::core
