#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "common/platform/Registry.h"

namespace tallyra::fakes {

// An in-memory registry: key paths and value names match without regard to
// case; a leading backslash in a path is ignored, as the system does.
class MemoryRegistry : public Registry {
 public:
  using Value = std::variant<std::string, std::uint32_t>;
  struct KeyData {
    std::map<std::string, Value> values;  // lower-cased name -> value
  };

  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, std::string_view path, bool create,
                                       RegistryAccess access = RegistryAccess::ReadWrite) override;
  bool DeleteKeyTree(RegistryRoot root, std::string_view path) override;

  bool KeyExists(RegistryRoot root, std::string_view path) const;
  // Keys that exist but refuse to open, as a locked-down key does.
  void Deny(RegistryRoot root, std::string_view path);
  // Keys that open for reading only, as the machine's keys do for a user.
  void DenyWrites(RegistryRoot root, std::string_view path);
  std::shared_ptr<KeyData> Data(RegistryRoot root, std::string_view path) const;

 private:
  static std::string Key(RegistryRoot root, std::string_view path);
  std::map<std::string, std::shared_ptr<KeyData>> keys_;
  std::map<std::string, bool> denied_;
  std::map<std::string, bool> readOnly_;
};

}  // namespace tallyra::fakes
