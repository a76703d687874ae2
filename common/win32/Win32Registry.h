/*
 * Windows registry access behind the platform Registry interface; keys open read-write unless the
 * caller asks otherwise.
 */
#pragma once

#include "common/platform/Registry.h"

namespace tallyra::win32 {

class Win32Registry : public Registry {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, std::string_view path, bool create,
                                       RegistryAccess access = RegistryAccess::ReadWrite) override;
  bool DeleteKeyTree(RegistryRoot root, std::string_view path) override;
};

}  // namespace tallyra::win32
