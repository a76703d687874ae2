/*
 * Shows errors in a task-modal message box with the application title and an error icon. It has no
 * owner window, so it works even when no window exists, and MB_TASKMODAL disables the thread's
 * top-level windows while it is open.
 */
#include "tallyra/ui/win32/StandardError.h"

#include <windows.h>

#include "common/Names.h"
#include "common/win32/Wide.h"
#include "tallyra/core/ErrorReporter.h"

namespace tallyra::ui::win32 {

void ShowStandardError(std::string_view text) {
  MessageBoxW(nullptr, tallyra::win32::ToWide(text).c_str(),
              tallyra::win32::ToWide(names::kTitle).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void ShowStandardException(const std::exception& error) { ShowStandardError(error.what()); }

// core::kUnknownError serves as the message for exceptions that are not std::exception.
void ShowUnknownException() { ShowStandardError(core::kUnknownError); }

}  // namespace tallyra::ui::win32
