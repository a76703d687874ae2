#pragma once
// The modal "连接属性" dialog: 337 x 368 client pixels, on top, centred on
// the screen, without border icons. It shows what DetailsDialog sets and
// forwards the user's typing and clicks to it.

#include <windows.h>

#include <array>
#include <string_view>

#include "common/win32/Gdi.h"
#include "tallyra/core/ErrorReporter.h"
#include "tallyra/core/win32/ReportingDialog.h"
#include "tallyra/dialpanel/DetailsDialog.h"
#include "tallyra/dialpanel/DetailsDialogView.h"

namespace tallyra::dialpanel::win32 {

// Control identifiers, for tests that drive the dialog.
enum DetailsControlId : int {
  kUserNameEdit = 1001,
  kPasswordEdit,
  kSavePasswordBox,
  kAddEntryButton,
  kEditButton,
  kConnectButton,
  kCloseButton,
  kFirstFieldLabel = 1100,  // + DetailsField
};

class DetailsDialogWindow final : public DetailsDialogView, core::win32::ReportingDialogHandler {
 public:
  // Errors of the entry operations go to `errors`.
  DetailsDialogWindow(HWND owner, HFONT font, DetailsDialog& dialog, core::ErrorReporter& errors);
  // Shows the dialog and returns once it is closed.
  void Run();

  // DetailsDialogView
  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons buttons,
                                  std::string_view text) override;
  void SetCaption(std::string_view text) override;
  void SetHeader(std::string_view head, std::string_view body) override;
  void SetField(DetailsField field, std::string_view text) override;
  void SetCredentials(std::string_view userName, std::string_view password,
                      bool savePassword) override;
  void SetConnectEnabled(bool enabled) override;
  void Close() override;

 private:
  // core::win32::ReportingDialogHandler
  INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
  core::ErrorReporter& DialogErrors() override { return errors_; }
  void Build();
  void OnCommand(int id, int code);
  HWND Add(const wchar_t* type, std::string_view text, DWORD style, RECT box, int id,
           HFONT font = nullptr);

  HWND owner_;
  HFONT font_;
  DetailsDialog& dialog_;
  core::ErrorReporter& errors_;
  HWND window_ = nullptr;
  tallyra::win32::UniqueFont bold_;
  HWND head_ = nullptr;
  HWND body_ = nullptr;
  // Set by the dialog itself, not by the user.
  bool filling_ = false;
  bool closing_ = false;
};

}  // namespace tallyra::dialpanel::win32
