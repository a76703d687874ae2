#pragma once
// The modal "IE访问历史" window: 492 x 360 client pixels, centred on the
// screen, owned by the main window; a toolbar of four text buttons over a
// list box of the addresses. Esc closes it.

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tallyra/browsertools/BrowsingHistoryView.h"
#include "tallyra/browsertools/BrowsingHistoryViewer.h"
#include "tallyra/core/ErrorReporter.h"
#include "tallyra/core/win32/ReportingDialog.h"

namespace tallyra::browsertools::win32 {

// Control identifiers, for tests that drive the window.
enum BrowsingHistoryControlId : int {
  kRefreshButton = 1001,
  kCopyButton,
  kDeleteButton,
  kAddToBlacklistButton,
  kAddressList = 1010,
};

class BrowsingHistoryDialog final : public BrowsingHistoryWindow,
                                    BrowsingHistoryView,
                                    core::win32::ReportingDialogHandler {
 public:
  // Errors that reach the window go to `errors`.
  BrowsingHistoryDialog(HWND owner, HFONT font, core::ErrorView& errors)
      : owner_(owner), font_(font), errors_(errors) {}

  // BrowsingHistoryWindow: while it is shown, brings it to the front.
  void Run(BrowsingHistoryViewer& viewer) override;

 private:
  // BrowsingHistoryView
  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons buttons,
                                  std::string_view text) override;
  void ShowRows(const std::vector<std::string>& rows) override;
  void RemoveRow(std::size_t index) override;
  void SetRowCommandsEnabled(bool enabled) override;

  // core::win32::ReportingDialogHandler
  INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
  core::ErrorReporter& DialogErrors() override { return errors_; }

  void Build();
  void OnCommand(int id, int code);
  void OnNotify(NMHDR& header);

  HWND owner_;
  HFONT font_;
  core::ErrorReporter errors_;
  BrowsingHistoryViewer* viewer_ = nullptr;
  HWND window_ = nullptr;
  HWND toolbar_ = nullptr;
  HWND list_ = nullptr;
};

}  // namespace tallyra::browsertools::win32
