#pragma once
// The application's standard exception message, for errors that reach the
// process entry or a window procedure.

#include <exception>

namespace tallyra::ui::win32 {

void ShowStandardException(const std::exception& error);
void ShowUnknownException();

}  // namespace tallyra::ui::win32
