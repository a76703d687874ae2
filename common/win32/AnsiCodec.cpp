/*
 * Converts between UTF-8 and the system ANSI code page in two passes through UTF-16, each sized by
 * a first call with no buffer. A strict pass with MB_ERR_INVALID_CHARS only checks the input. The
 * real conversion runs without it, so bad bytes do not stop it but do clear lossless.
 */
#include "common/win32/AnsiCodec.h"

#include <windows.h>

#include "common/win32/Wide.h"

namespace tallyra::win32 {

CodecResult AnsiCodec::ToAnsi(std::string_view utf8) const {
  CodecResult result;
  if (utf8.empty()) return result;
  int check = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                  static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide = ToWide(utf8);
  BOOL usedDefault = FALSE;
  // WC_NO_BEST_FIT_CHARS turns characters with no exact ANSI form into the default character,
  // which sets usedDefault, rather than into look-alikes.
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                              static_cast<int>(wide.size()), nullptr, 0, nullptr, &usedDefault);
  result.text.resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      result.text.data(), n, nullptr, &usedDefault);
  result.lossless = check > 0 && !usedDefault;
  return result;
}

CodecResult AnsiCodec::ToUtf8(std::string_view ansi) const {
  CodecResult result;
  if (ansi.empty()) return result;
  int check = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(),
                                  static_cast<int>(ansi.size()), nullptr, 0);
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  result.text = FromWide(wide);
  result.lossless = check > 0;
  return result;
}

}  // namespace tallyra::win32
