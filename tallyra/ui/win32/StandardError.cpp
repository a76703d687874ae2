#include "tallyra/ui/win32/StandardError.h"

#include <windows.h>

#include <string>

#include "common/Names.h"
#include "common/win32/Wide.h"

namespace tallyra::ui::win32 {
namespace {

void Show(const std::string& text) {
  MessageBoxW(nullptr, tallyra::win32::ToWide(text).c_str(),
              tallyra::win32::ToWide(names::kTitle).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace

void ShowStandardException(const std::exception& error) { Show(error.what()); }

void ShowUnknownException() { Show("Unknown exception"); }

}  // namespace tallyra::ui::win32
