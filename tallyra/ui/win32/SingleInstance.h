#pragma once
// The one-instance-per-desktop claim on the mutex "OnlyOneTallyra".

#include <optional>

#include "common/win32/Handles.h"

namespace tallyra::ui::win32 {

// The mutex, held until it is destroyed; nullopt when another instance holds
// it. An instance that ended without releasing it does not count.
std::optional<tallyra::win32::UniqueHandle> ClaimSingleInstance();

}  // namespace tallyra::ui::win32
