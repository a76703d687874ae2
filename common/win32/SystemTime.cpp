/*
 * Converts between LocalDateTime and the Windows SYSTEMTIME structure field by field.
 */
#include "common/win32/SystemTime.h"

namespace tallyra::win32 {

SYSTEMTIME ToSystemTime(LocalDateTime value) {
  const CivilDateTime f = value.Fields();
  SYSTEMTIME time{};
  // Each field is narrowed to WORD, and wDayOfWeek stays 0 from the zero initialisation.
  time.wYear = static_cast<WORD>(f.year);
  time.wMonth = static_cast<WORD>(f.month);
  time.wDay = static_cast<WORD>(f.day);
  time.wHour = static_cast<WORD>(f.hour);
  time.wMinute = static_cast<WORD>(f.minute);
  time.wSecond = static_cast<WORD>(f.second);
  time.wMilliseconds = static_cast<WORD>(f.millisecond);
  return time;
}

LocalDateTime FromSystemTime(const SYSTEMTIME& time) {
  // FromFields checks the fields, and an invalid set falls back to the default value.
  return LocalDateTime::FromFields({time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                                    time.wSecond, time.wMilliseconds})
      .value_or(LocalDateTime());
}

}  // namespace tallyra::win32
