#pragma once
// The program's message box: the title as caption, the icon and buttons of
// the message's kind, modal to `owner`.

#include <windows.h>

#include <string_view>

#include "tallyra/core/MessageView.h"

namespace tallyra::core::win32 {

MessageResult ShowMessageBox(HWND owner, MessageType type, MessageButtons buttons,
                             std::string_view text);

}  // namespace tallyra::core::win32
