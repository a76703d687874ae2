#pragma once
// Pictures of windows as the screen shows them, for a person to look at:
// written only when TALLYRA_PICTURES names a folder.

#include <windows.h>

#include <string>

namespace tallyra::netviews::test {

// Saves the screen's pixels under `window` as <folder>\<name>.bmp.
void SaveWindowPicture(HWND window, const std::wstring& name);

}  // namespace tallyra::netviews::test
