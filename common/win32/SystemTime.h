#pragma once

#include <windows.h>

#include "common/LocalDateTime.h"

namespace tallyra::win32 {

SYSTEMTIME ToSystemTime(LocalDateTime value);
// A SYSTEMTIME that names no valid moment gives the default LocalDateTime.
LocalDateTime FromSystemTime(const SYSTEMTIME& time);

}  // namespace tallyra::win32
