#pragma once

#include <string>
#include <string_view>

#include "common/Names.h"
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

// Where the class's keys go: HKEY_CLASSES_ROOT as the registering account
// sees it, or the machine's classes, which serve every user.
struct ClassesPlace {
  RegistryRoot root;
  std::string_view key;  // that holds "CLSID" and the programmatic identifier; empty: the root
};
inline constexpr ClassesPlace kAccountClasses{RegistryRoot::ClassesRoot, ""};
inline constexpr ClassesPlace kMachineClasses{RegistryRoot::LocalMachine,
                                              names::kMachineClassesKey};

// Writes the class's keys in their order; false at the first refused write.
[[nodiscard]] bool WriteClassEntries(Registry& registry, const ClassRegistration& entries,
                                     ClassesPlace place = kAccountClasses);
// Removes both keys with everything below them; missing keys are no failure.
void RemoveClassEntries(Registry& registry, std::string_view classId, std::string_view progId,
                        ClassesPlace place = kAccountClasses);

// Completes a registration for every user, made after the class's keys in
// the machine's classes: the browser's helper-object entry, then the mark
// naming the library by its full path, by which the main program knows the
// registration for one it must leave alone. False at the first refused write.
[[nodiscard]] bool MarkInstalledForAllUsers(Registry& registry, std::string_view classId,
                                            std::string_view libraryPath);

// A server path with white space is registered in its short (8.3) form.
[[nodiscard]] bool NeedsShortPath(std::string_view path);

}  // namespace tallyra::pagewarden
