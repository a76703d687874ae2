/*
 * Opens registry keys under a chosen root and reads, writes and deletes string and boolean values
 * in them. OpenKey opens or creates a key and hands it to a Win32Key, which closes it when
 * destroyed. DeleteKeyTree removes a key together with everything under it.
 */
#include "common/win32/Win32Registry.h"

#include <windows.h>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::win32 {
namespace {

HKEY RootHandle(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::LocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users:
      return HKEY_USERS;
    case RegistryRoot::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
      break;
  }
  // CurrentUser, and any value the switch does not name, map to HKEY_CURRENT_USER.
  return HKEY_CURRENT_USER;
}

// The system does not accept a leading backslash in a subkey path.
std::wstring SubKey(std::string_view path) {
  while (path.starts_with('\\')) path.remove_prefix(1);
  return ToWide(path);
}

class Win32Key : public RegistryKey {
 public:
  explicit Win32Key(UniqueKey key) : key_(std::move(key)) {}

  bool ValueExists(std::string_view name) const override {
    // True for a value of any type; the data itself is not read.
    return RegQueryValueExW(key_.get(), ToWide(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
  }

  std::string ReadString(std::string_view name) const override {
    std::wstring wname = ToWide(name);
    DWORD type = 0, size = 0;
    // The first query learns only the type and the byte size, and non-string types give an empty
    // string.
    if (RegQueryValueExW(key_.get(), wname.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      return {};
    // The extra character leaves room for a terminator that the stored data may lack.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key_.get(), wname.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
      return {};
    // Trims at the first null within the returned bytes. "abc" stored with its null is 8 bytes:
    // the buffer holds 5 characters, and wcsnlen over 4 of them gives 3.
    value.resize(wcsnlen(value.c_str(), size / sizeof(wchar_t)));
    return FromWide(value);
  }

  std::optional<bool> ReadBool(std::string_view name) const override {
    DWORD type = 0, value = 0, size = sizeof value;
    if (RegQueryValueExW(key_.get(), ToWide(name).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
      return std::nullopt;
    // Any nonzero DWORD reads as true. A missing value, or a value of another type, already gave
    // nullopt above.
    return value != 0;
  }

  bool WriteString(std::string_view name, std::string_view value) override {
    std::wstring wide = ToWide(value);
    // The size includes the terminating null, so "ab" is stored as 6 bytes.
    return RegSetValueExW(key_.get(), ToWide(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(wide.c_str()),
                          static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }

  bool WriteBool(std::string_view name, bool value) override {
    DWORD data = value ? 1 : 0;
    return RegSetValueExW(key_.get(), ToWide(name).c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS;
  }

  bool DeleteValue(std::string_view name) override {
    return RegDeleteValueW(key_.get(), ToWide(name).c_str()) == ERROR_SUCCESS;
  }

 private:
  UniqueKey key_;
};

}  // namespace

std::unique_ptr<RegistryKey> Win32Registry::OpenKey(RegistryRoot root, std::string_view path,
                                                    bool create, RegistryAccess access) {
  REGSAM sam = access == RegistryAccess::ReadOnly ? KEY_READ : KEY_READ | KEY_WRITE;
  HKEY key = nullptr;
  // RegCreateKeyExW also opens a key that already exists.
  LSTATUS status = create ? RegCreateKeyExW(RootHandle(root), SubKey(path).c_str(), 0, nullptr, 0,
                                            sam, nullptr, &key, nullptr)
                          : RegOpenKeyExW(RootHandle(root), SubKey(path).c_str(), 0, sam, &key);
  if (status != ERROR_SUCCESS) return nullptr;
  return std::make_unique<Win32Key>(UniqueKey(key));
}

bool Win32Registry::DeleteKeyTree(RegistryRoot root, std::string_view path) {
  // An empty subkey would name the root itself, so it is refused.
  if (SubKey(path).empty()) return false;
  LSTATUS status = RegDeleteTreeW(RootHandle(root), SubKey(path).c_str());
  // A key that is already gone counts as deleted.
  if (status == ERROR_FILE_NOT_FOUND) return true;
  if (status != ERROR_SUCCESS) return false;
  // RegDeleteTree empties the key; the key itself goes with RegDeleteKey.
  status = RegDeleteKeyW(RootHandle(root), SubKey(path).c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace tallyra::win32
