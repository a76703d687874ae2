#pragma once
// The common open and save dialogs.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tallyra::win32 {

enum class FileDialogKind { Open, Save };

// The chosen path in UTF-8, nothing when cancelled. `filter` pairs a
// description and its pattern with '|' between them, as
// "文本文件(*.txt)|*.txt"; the first pattern's extension is added to a name
// typed without one. A save replaces an existing file without asking.
std::optional<std::string> AskFile(HWND owner, FileDialogKind kind, std::string_view title,
                                   std::string_view filter);

}  // namespace tallyra::win32
