#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tallyra::win32 {

std::wstring ToWide(std::string_view utf8);
std::string FromWide(std::wstring_view wide);
// The system's message text for an error code, without the trailing line end.
std::string SystemErrorText(DWORD code);

}  // namespace tallyra::win32
