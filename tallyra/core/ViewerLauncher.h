#pragma once
// Starts the records viewer on one of its four views.

#include <string>
#include <string_view>

#include "common/platform/ProgramStarter.h"
#include "tallyra/core/MessageView.h"

namespace tallyra::core {

class ViewerLauncher {
 public:
  // `viewerPath`: the viewer's full path, beside the running program.
  ViewerLauncher(ProgramStarter& programs, std::string viewerPath, MessageView& messages)
      : programs_(programs), viewerPath_(std::move(viewerPath)), messages_(messages) {}

  void ViewToday() { Start("1"); }
  void ViewThisMonth() { Start("2"); }
  void ViewThisYear() { Start("3"); }
  void ViewAll() { Start("0"); }

 private:
  void Start(std::string_view argument) {
    if (!programs_.StartMaximized(viewerPath_, argument)) {
      messages_.ShowMessage(MessageType::Error, MessageButtons::Ok,
                            "无法启动上网记录查看器：" + viewerPath_);
    }
  }

  ProgramStarter& programs_;
  std::string viewerPath_;
  MessageView& messages_;
};

}  // namespace tallyra::core
