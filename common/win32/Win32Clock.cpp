/*
 * Reads the local and UTC clocks and the user's locale date and time patterns from Windows, and
 * converts each one to the program's own types.
 */
#include "common/win32/Win32Clock.h"

#include <windows.h>

#include "common/win32/SystemTime.h"
#include "common/win32/Wide.h"

namespace tallyra::win32 {
namespace {

std::string LocaleText(LCTYPE type, std::string_view fallback) {
  wchar_t buffer[128];
  // n counts the terminating null, so n > 1 means a non-empty answer. For "dd.MM.yyyy" n is 11 and
  // 10 characters are kept. A failure returns 0 and gives the fallback.
  int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  return n > 1 ? FromWide(std::wstring_view(buffer, static_cast<size_t>(n - 1)))
               : std::string(fallback);
}

}  // namespace

LocalDateTime Win32Clock::Now() const {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return FromSystemTime(st);
}

LocalDateTime Win32Clock::UtcNow() const {
  SYSTEMTIME st;
  GetSystemTime(&st);
  return FromSystemTime(st);
}

std::uint32_t Win32Clock::TickCount() const { return GetTickCount(); }

std::string Win32RegionalSettings::ShortDatePattern() const {
  return LocaleText(LOCALE_SSHORTDATE, kDefaultShortDatePattern);
}

std::string Win32RegionalSettings::LongTimePattern() const {
  return LocaleText(LOCALE_STIMEFORMAT, kDefaultLongTimePattern);
}

}  // namespace tallyra::win32
