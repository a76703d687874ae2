/*
 * Puts up the main window's boxes with the frame as their owner. Warnings held back for later come
 * out through the same message box. A click on an about-box link goes to whatever OnAboutLink last
 * set.
 */
#include "tallyra/ui/win32/FrameDialogs.h"

#include "common/win32/FileDialogs.h"
#include "tallyra/core/win32/MessageBox.h"
#include "tallyra/ui/win32/AboutBox.h"

namespace tallyra::ui::win32 {

using tallyra::win32::AskFile;
using tallyra::win32::FileDialogKind;

FrameDialogs::FrameDialogs(HWND frame, std::function<HFONT()> font, UiThread& ui)
    : frame_(frame), font_(std::move(font)), laterWarnings_(ui, [this](const std::string& text) {
        ShowMessage(core::MessageType::Warning, core::MessageButtons::Ok, text);
      }) {}

core::MessageResult FrameDialogs::ShowMessage(core::MessageType type, core::MessageButtons buttons,
                                              std::string_view text) {
  return core::win32::ShowMessageBox(frame_, type, buttons, text);
}

void FrameDialogs::ShowWarningLater(std::string_view text) { laterWarnings_.Show(text); }

std::optional<std::string> FrameDialogs::AskSavePath(std::string_view title,
                                                     std::string_view filter) {
  return AskFile(frame_, FileDialogKind::Save, title, filter);
}

std::optional<std::string> FrameDialogs::AskOpenPath(std::string_view title,
                                                     std::string_view filter) {
  return AskFile(frame_, FileDialogKind::Open, title, filter);
}

void FrameDialogs::ShowAboutBox() {
  // font_ is asked each time the box opens, so a font replaced after a DPI change is the one used.
  // A link clicked before OnAboutLink was called is ignored.
  win32::ShowAboutBox(frame_, font_(), [this](std::size_t link) {
    if (aboutLink_) aboutLink_(link);
  });
}

}  // namespace tallyra::ui::win32
