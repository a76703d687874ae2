#pragma once
// Saves the screen as a BMP file into the folder named by the environment
// variable TALLYRA_SCREENSHOTS; does nothing when it is not set.

#include <windows.h>

#include <string>

namespace tallyra::e2e {

void SaveScreenshot(const std::wstring& name);

}  // namespace tallyra::e2e
