#pragma once
// Stands in for the skin commands while the program is composed: the main
// window's logic takes its commands before the skin switcher, which needs
// that logic's settings store and event log, exists.

#include "tallyra/core/PlannedParts.h"

namespace tallyra::skins {

class SkinCommandsRelay : public core::SkinCommands {
 public:
  void Connect(core::SkinCommands& target) { target_ = &target; }

  void LoadSkinFile() override {
    if (target_) target_->LoadSkinFile();
  }
  void ClearSkin() override {
    if (target_) target_->ClearSkin();
  }
  void LoadBuiltInSkin() override {
    if (target_) target_->LoadBuiltInSkin();
  }

 private:
  core::SkinCommands* target_ = nullptr;
};

}  // namespace tallyra::skins
