/*
 * Captures the whole primary screen into a 24-bit DIB section and writes it as a .bmp, with a file
 * header and the info header in front of the pixels. It does this only when the
 * TALLYRA_SCREENSHOTS environment variable names a folder.
 */
#include "tests/win32/ui/ScreenCapture.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace tallyra::e2e {

void SaveScreenshot(const std::wstring& name) {
  wchar_t folder[MAX_PATH] = {};
  // An unset or empty variable returns zero, so no capture and no file.
  if (!GetEnvironmentVariableW(L"TALLYRA_SCREENSHOTS", folder, MAX_PATH)) return;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFOHEADER header{sizeof header, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  // Flushes queued GDI work so the blit has landed in `bits` before they are written out.
  GdiFlush();
  // Rows are padded to a multiple of four bytes: a width of 1366 gives 4098 bytes, rounded up to
  // 4100.
  const DWORD rowBytes = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{0x4D42,
                        static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + imageBytes),
                        0, 0, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header)};
  std::ofstream out(std::filesystem::path(std::wstring(folder) + L"\\" + name + L".bmp"),
                    std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(static_cast<const char*>(bits), imageBytes);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace tallyra::e2e
