/*
 * Ends the current process at once with exit code 0.
 */
#include "tallyra/ui/win32/Win32ProcessExit.h"

#include <windows.h>

namespace tallyra::ui::win32 {

void Win32ProcessExit::TerminateNow() { TerminateProcess(GetCurrentProcess(), 0); }

}  // namespace tallyra::ui::win32
