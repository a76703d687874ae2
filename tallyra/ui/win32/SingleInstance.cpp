#include "tallyra/ui/win32/SingleInstance.h"

#include "common/Names.h"
#include "common/win32/Wide.h"

namespace tallyra::ui::win32 {

std::optional<tallyra::win32::UniqueHandle> ClaimSingleInstance() {
  auto mutex = tallyra::win32::OwnHandle(
      CreateMutexW(nullptr, FALSE, tallyra::win32::ToWide(names::kMutex).c_str()));
  // Acquired, abandoned by an ended instance, or no mutex at all: start.
  if (mutex && WaitForSingleObject(mutex.get(), 0) == WAIT_TIMEOUT) return std::nullopt;
  return mutex;
}

}  // namespace tallyra::ui::win32
