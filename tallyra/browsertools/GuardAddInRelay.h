#pragma once
// Stands in for the guard's registration while the program is composed: the
// session meter takes it before the browser tools, which need the main
// window's event log, exist.

#include "tallyra/core/PlannedParts.h"

namespace tallyra::browsertools {

class GuardAddInRelay : public core::GuardAddIn {
 public:
  void Connect(core::GuardAddIn& target) { target_ = &target; }
  void SetRegistered(bool registered) override {
    if (target_) target_->SetRegistered(registered);
  }

 private:
  core::GuardAddIn* target_ = nullptr;
};

}  // namespace tallyra::browsertools
