#pragma once

#include <string>

#include "common/platform/Registry.h"

namespace tallyra::pagewarden {

// What the main program set for the guard, read once when a window opens.
struct GuardSettings {
  std::string installDir;  // the program folder with its trailing backslash
  bool blockUrl = false;
  bool blockAd = false;
  bool advBlockAd = false;
  bool playSound = false;
};

// From the program key, never creating it. A missing key or value, or one of
// another type, counts as empty or off.
[[nodiscard]] GuardSettings ReadGuardSettings(Registry& registry);

}  // namespace tallyra::pagewarden
