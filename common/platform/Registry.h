#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra {

enum class RegistryRoot { LocalMachine, CurrentUser, Users, ClassesRoot };
enum class RegistryAccess { ReadWrite, ReadOnly };

// An open key; closed when destroyed. Text values are REG_SZ, booleans DWORD.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  virtual bool ValueExists(std::string_view name) const = 0;
  // Missing or not text: empty.
  virtual std::string ReadString(std::string_view name) const = 0;
  // Missing or not a DWORD: nullopt. Non-zero is true.
  virtual std::optional<bool> ReadBool(std::string_view name) const = 0;
  // Writers return false when the system refused the write.
  virtual bool WriteString(std::string_view name, std::string_view value) = 0;
  virtual bool WriteBool(std::string_view name, bool value) = 0;
  virtual bool DeleteValue(std::string_view name) = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // nullptr when the key could not be opened (or created, with create set).
  virtual std::unique_ptr<RegistryKey> OpenKey(
      RegistryRoot root, std::string_view path, bool create,
      RegistryAccess access = RegistryAccess::ReadWrite) = 0;
  // Deletes the key with all its subkeys; a missing key counts as success.
  // An empty path would name the whole root and is refused.
  virtual bool DeleteKeyTree(RegistryRoot root, std::string_view path) = 0;
};

}  // namespace tallyra
