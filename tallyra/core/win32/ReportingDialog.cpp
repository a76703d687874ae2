/*
 * Runs a modal dialog from the empty template and routes its messages to a ReportingDialogHandler.
 * The dialog procedure stores the handler pointer when WM_INITDIALOG arrives. It turns any
 * exception the handler throws into a report to the handler's error reporter.
 */
#include "tallyra/core/win32/ReportingDialog.h"

#include <exception>

#include "common/win32/EmptyDialog.h"

namespace tallyra::core::win32 {
namespace {

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The handler pointer arrives as WM_INITDIALOG's lParam and is kept in DWLP_USER. Messages that
  // come before it find a null pointer and return FALSE.
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  auto* handler = reinterpret_cast<ReportingDialogHandler*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!handler) return FALSE;
  try {
    return handler->HandleDialogMessage(dialog, message, wParam, lParam);
  } catch (const std::exception& error) {
    handler->DialogErrors().Report(error);
  } catch (...) {
    handler->DialogErrors().ReportUnknown();
  }
  // After an error is reported, the message counts as handled.
  return TRUE;
}

}  // namespace

INT_PTR ShowReportingDialog(HWND owner, DWORD frame, DWORD exStyle,
                            ReportingDialogHandler& handler) {
  // The handler's address is the init parameter. The call is modal, so `handler` is in use only
  // until it returns.
  return tallyra::win32::ShowEmptyDialog(owner, frame, exStyle, Procedure,
                                         reinterpret_cast<LPARAM>(&handler));
}

}  // namespace tallyra::core::win32
