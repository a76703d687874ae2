#include "pagewarden/GuardSettings.h"

#include "common/Names.h"

namespace tallyra::pagewarden {

GuardSettings ReadGuardSettings(Registry& registry) {
  GuardSettings settings;
  auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, /*create=*/false,
                              RegistryAccess::ReadOnly);
  if (!key) return settings;
  settings.installDir = key->ReadString(names::kInstallDirValue);
  settings.blockUrl = key->ReadBool(names::kBlockUrlValue).value_or(false);
  settings.blockAd = key->ReadBool(names::kBlockAdValue).value_or(false);
  settings.advBlockAd = key->ReadBool(names::kAdvBlockAdValue).value_or(false);
  settings.playSound = key->ReadBool(names::kPlaySoundValue).value_or(false);
  return settings;
}

}  // namespace tallyra::pagewarden
