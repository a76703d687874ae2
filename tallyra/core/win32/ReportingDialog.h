#pragma once
// A modal dialog from the empty template whose procedure lets no exception
// out: what its handler throws goes to the handler's error reporter.

#include <windows.h>

#include "tallyra/core/ErrorReporter.h"

namespace tallyra::core::win32 {

class ReportingDialogHandler {
 public:
  virtual ~ReportingDialogHandler() = default;
  // `dialog` is the same window from WM_INITDIALOG on.
  virtual INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual ErrorReporter& DialogErrors() = 0;
};

// ShowEmptyDialog with `handler` taking the dialog's messages; the dialog's
// result, as EndDialog gave it.
INT_PTR ShowReportingDialog(HWND owner, DWORD frame, DWORD exStyle,
                            ReportingDialogHandler& handler);

}  // namespace tallyra::core::win32
