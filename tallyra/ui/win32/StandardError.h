#pragma once
// The application's standard error message, for errors that reach the
// process entry or a window procedure.

#include <exception>
#include <string_view>

namespace tallyra::ui::win32 {

void ShowStandardError(std::string_view text);
void ShowStandardException(const std::exception& error);
void ShowUnknownException();

}  // namespace tallyra::ui::win32
