#pragma once

#include <string>
#include <string_view>

#include "common/platform/Registry.h"

namespace tallyra::pagewarden {

// What self-registration writes for the guard class under HKEY_CLASSES_ROOT.
// Identifiers in braced upper-case form.
struct ClassRegistration {
  std::string classId;
  std::string progId;
  std::string description;
  std::string serverPath;  // as the registry should hold it
  std::string version;     // of the type library, "major.minor"
  std::string typeLibraryId;
};

// Writes the class's keys in their order; false at the first refused write.
[[nodiscard]] bool WriteClassEntries(Registry& registry, const ClassRegistration& entries);
// Removes both keys with everything below them; missing keys are no failure.
void RemoveClassEntries(Registry& registry, std::string_view classId, std::string_view progId);

// A server path with white space is registered in its short (8.3) form.
[[nodiscard]] bool NeedsShortPath(std::string_view path);

}  // namespace tallyra::pagewarden
