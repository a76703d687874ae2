#include "common/win32/Win32UiThread.h"

namespace tallyra::win32 {
namespace {

constexpr UINT kRunPending = WM_APP + 0x4F1;
constexpr wchar_t kClassName[] = L"TallyraUiHandOff";

}  // namespace

Win32UiThread::Win32UiThread()
    : HandOffQueue([this] { PostMessageW(target_, kRunPending, 0, 0); }) {
  target_ = Create(kClassName, {.parent = HWND_MESSAGE});
}

LRESULT Win32UiThread::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunPending) return Default(message, wParam, lParam);
  RunPending();  // keeps what a call throws for the worker that waits on it
  return 0;
}

}  // namespace tallyra::win32
