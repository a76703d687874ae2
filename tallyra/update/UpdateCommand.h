#pragma once
// "检查新版本...": the "LiveUpdate" dialog while the network detector
// reports online, otherwise only the offline message.

#include <functional>

#include "tallyra/core/MessageView.h"
#include "tallyra/core/PlannedParts.h"

namespace tallyra::update {

class UpdateDialogLauncher {
 public:
  virtual ~UpdateDialogLauncher() = default;
  // A fresh dialog, shown modally until it is closed.
  virtual void ShowModal() = 0;
};

class UpdateCommand final : public core::UpdateCheckCommand {
 public:
  UpdateCommand(core::MessageView& messages, UpdateDialogLauncher& dialog)
      : messages_(messages), dialog_(dialog) {}
  // Once the network detector exists; before that the command does nothing.
  void Bind(std::function<bool()> online) { online_ = std::move(online); }

  void CheckForUpdate() override;

 private:
  std::function<bool()> online_;
  core::MessageView& messages_;
  UpdateDialogLauncher& dialog_;
};

}  // namespace tallyra::update
