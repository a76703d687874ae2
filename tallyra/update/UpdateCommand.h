#pragma once
// "检查新版本...": the "LiveUpdate" dialog while the network detector
// reports online, otherwise only the offline message.

#include <functional>

#include "tallyra/core/MessageView.h"

namespace tallyra::update {

class UpdateDialogLauncher {
 public:
  virtual ~UpdateDialogLauncher() = default;
  // A fresh dialog, shown modally until it is closed.
  virtual void ShowModal() = 0;
};

class UpdateCommand {
 public:
  UpdateCommand(std::function<bool()> online, core::MessageView& messages,
                UpdateDialogLauncher& dialog)
      : online_(std::move(online)), messages_(messages), dialog_(dialog) {}

  void Run();

 private:
  std::function<bool()> online_;
  core::MessageView& messages_;
  UpdateDialogLauncher& dialog_;
};

}  // namespace tallyra::update
