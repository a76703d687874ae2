/*
 * Forces a full repaint, waits briefly, copies the window's screen rectangle into a 24-bit DIB
 * section and writes file header, info header and pixel rows as a BMP file.
 */
#include "tests/win32/netviews/WindowPicture.h"

#include <cstdio>
#include <vector>

namespace tallyra::netviews::test {

void SaveWindowPicture(HWND window, const std::wstring& name) {
  wchar_t folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"TALLYRA_PICTURES", folder, MAX_PATH)) return;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // The copy reads the screen, so a short pause lets the repainted pixels appear there first.
  Sleep(300);
  RECT box{};
  GetWindowRect(window, &box);
  const int width = box.right - box.left, height = box.bottom - box.top;

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // A positive height makes the rows bottom-up, the order a BMP file stores them in, so the bits
  // are written as they are.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, box.left, box.top, SRCCOPY);
  // BitBlt may be batched; flushing makes the pixels present in `bits` before they are written.
  GdiFlush();

  // BMP rows are padded to four bytes: 101 pixels take 303 bytes, rounded up to 304.
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(height);
  const std::wstring path = std::wstring(folder) + L"\\" + name + L".bmp";
  if (FILE* out = _wfopen(path.c_str(), L"wb")) {
    fwrite(&file, sizeof file, 1, out);
    fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    fwrite(bits, stride, static_cast<size_t>(height), out);
    fclose(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace tallyra::netviews::test
