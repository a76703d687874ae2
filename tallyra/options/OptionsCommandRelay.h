#pragma once
// Stands in for the options command while the program is composed: the main
// window's logic takes its commands before the options dialog, which needs
// that logic, exists.

#include "tallyra/core/PlannedParts.h"

namespace tallyra::options {

class OptionsCommandRelay : public core::OptionsCommand {
 public:
  void Connect(core::OptionsCommand& target) { target_ = &target; }
  void ShowOptions() override {
    if (target_) target_->ShowOptions();
  }

 private:
  core::OptionsCommand* target_ = nullptr;
};

}  // namespace tallyra::options
