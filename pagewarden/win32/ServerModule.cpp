/*
 * Keeps the single process-wide count of live objects and server locks that DllCanUnloadNow
 * consults. It also finds this module's handle from the address of one of its own functions.
 */
#include "pagewarden/win32/ServerModule.h"

#include <atomic>

namespace tallyra::pagewarden::win32 {
namespace {
std::atomic<long> moduleCount{0};
}

void LockModule() noexcept { moduleCount.fetch_add(1); }
void UnlockModule() noexcept { moduleCount.fetch_sub(1); }
bool ModuleInUse() noexcept { return moduleCount.load() != 0; }

HMODULE ThisModule() noexcept {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

}  // namespace tallyra::pagewarden::win32
