#pragma once
// A modal dialog that asks for one line of text.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tallyra::tasks::win32 {

inline constexpr wchar_t kInputDialogClass[] = L"TallyraInputDialog";

// The text entered, or nullopt when cancelled.
std::optional<std::string> AskText(HWND owner, HFONT font, std::string_view title,
                                   std::string_view prompt, std::string_view initial);

}  // namespace tallyra::tasks::win32
