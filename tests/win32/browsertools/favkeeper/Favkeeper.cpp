// A stand-in for the favourites plug-in: "_CreatForm" shows an empty
// top-level window of class "TUrlForm" captioned "收藏夹管理", owned by the
// window it is handed.
#include <windows.h>

namespace {

constexpr wchar_t kClass[] = L"TUrlForm";

HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

}  // namespace

extern "C" void* __cdecl CreateFavouritesForm(void* owner) {
  const HMODULE module = ThisModule();
  // A class left from an earlier load of this library would point into
  // code that is gone.
  UnregisterClassW(kClass, module);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = module;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);
  HWND form = CreateWindowExW(0, kClass, L"收藏夹管理", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80,
                              360, 240, static_cast<HWND>(owner), nullptr, module, nullptr);
  return form;
}
