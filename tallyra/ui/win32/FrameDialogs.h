#pragma once
// The boxes the main window puts up over itself: message boxes, the
// warnings shown from the message loop, the file dialogs and the about box.

#include <windows.h>

#include <cstddef>
#include <functional>

#include "common/platform/UiThread.h"
#include "tallyra/core/DialogView.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/WarningView.h"
#include "tallyra/ui/LaterWarnings.h"

namespace tallyra::ui::win32 {

class FrameDialogs final : public core::MessageView,
                           public core::WarningView,
                           public core::DialogView {
 public:
  // `font` answers the frame's font at the time a box opens; `ui` runs the
  // warnings shown later.
  FrameDialogs(HWND frame, std::function<HFONT()> font, UiThread& ui);
  // A click on one of the about box's links goes to `aboutLink`.
  void OnAboutLink(std::function<void(std::size_t)> aboutLink) {
    aboutLink_ = std::move(aboutLink);
  }

  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons buttons,
                                  std::string_view text) override;
  void ShowWarningLater(std::string_view text) override;
  std::optional<std::string> AskSavePath(std::string_view title, std::string_view filter) override;
  std::optional<std::string> AskOpenPath(std::string_view title, std::string_view filter) override;
  void ShowAboutBox() override;

 private:
  HWND frame_;
  std::function<HFONT()> font_;
  std::function<void(std::size_t)> aboutLink_;
  LaterWarnings laterWarnings_;
};

}  // namespace tallyra::ui::win32
