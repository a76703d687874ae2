#pragma once
// Small helpers that make the task plan's controls.

#include <windows.h>

#include <string_view>

namespace tallyra::tasks::win32 {

// A child control of `parent` with id `id`, in `font`.
HWND MakeControl(HWND parent, const wchar_t* className, std::string_view text, DWORD style, int id,
                 RECT box, HFONT font);

}  // namespace tallyra::tasks::win32
