/*
 * Implements the in-memory Registry fake. Keys are stored flat in keys_ under the root's number
 * plus the lower-cased, trimmed path, and each points to shared KeyData. Open MemoryKey handles
 * share that data, so each handle to a key sees the others' writes, and a handle keeps the data
 * alive after DeleteKeyTree drops the key. Deny and DenyWrites mark exact keys and are checked
 * only when a key is opened.
 */
#include "common/fakes/MemoryRegistry.h"

#include <algorithm>

namespace tallyra::fakes {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return out;
}

class MemoryKey : public RegistryKey {
 public:
  MemoryKey(std::shared_ptr<MemoryRegistry::KeyData> data, bool writable)
      : data_(std::move(data)), writable_(writable) {}

  bool ValueExists(std::string_view name) const override {
    return data_->values.contains(Lower(name));
  }
  // A missing value and a value stored as a number both read as an empty string.
  std::string ReadString(std::string_view name) const override {
    auto it = data_->values.find(Lower(name));
    if (it == data_->values.end()) return {};
    auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
  }
  // A number reads as true when it is not zero; a string value reads as nullopt, as a missing one
  // does.
  std::optional<bool> ReadBool(std::string_view name) const override {
    auto it = data_->values.find(Lower(name));
    if (it == data_->values.end()) return std::nullopt;
    auto* number = std::get_if<std::uint32_t>(&it->second);
    if (!number) return std::nullopt;
    return *number != 0;
  }
  bool WriteString(std::string_view name, std::string_view value) override {
    if (!writable_) return false;
    data_->values[Lower(name)] = std::string(value);
    return true;
  }
  bool WriteBool(std::string_view name, bool value) override {
    if (!writable_) return false;
    data_->values[Lower(name)] = std::uint32_t{value ? 1u : 0u};
    return true;
  }
  bool DeleteValue(std::string_view name) override {
    return writable_ && data_->values.erase(Lower(name)) > 0;
  }

 private:
  std::shared_ptr<MemoryRegistry::KeyData> data_;
  bool writable_;
};

}  // namespace

// Example: root 1 with "\Software\App\" gives "1:software\app".
std::string MemoryRegistry::Key(RegistryRoot root, std::string_view path) {
  while (path.starts_with('\\')) path.remove_prefix(1);
  while (path.ends_with('\\')) path.remove_suffix(1);
  return std::to_string(static_cast<int>(root)) + ":" + Lower(path);
}

std::unique_ptr<RegistryKey> MemoryRegistry::OpenKey(RegistryRoot root, std::string_view path,
                                                     bool create, RegistryAccess access) {
  std::string key = Key(root, path);
  if (denied_.contains(key)) return nullptr;
  if (access == RegistryAccess::ReadWrite && readOnly_.contains(key)) return nullptr;
  auto it = keys_.find(key);
  if (it == keys_.end()) {
    if (!create) return nullptr;
    // Create the parents too, as the system does.
    for (size_t pos = key.find('\\'); pos != std::string::npos; pos = key.find('\\', pos + 1))
      keys_.try_emplace(key.substr(0, pos), std::make_shared<KeyData>());
    it = keys_.emplace(key, std::make_shared<KeyData>()).first;
  }
  // The handle is writable only for ReadWrite access, so a ReadOnly open of a DenyWrites key still
  // succeeds.
  return std::make_unique<MemoryKey>(it->second, access == RegistryAccess::ReadWrite);
}

bool MemoryRegistry::DeleteKeyTree(RegistryRoot root, std::string_view path) {
  while (path.starts_with('\\')) path.remove_prefix(1);
  // A path that is empty after the leading backslashes would name the whole root, so it is
  // refused.
  if (path.empty()) return false;
  std::string key = Key(root, path);
  std::erase_if(keys_, [&](const auto& entry) {
    // Matching key + "\" rather than the bare prefix keeps "1:app" from removing "1:apple". The
    // result is true even when no key matched.
    return entry.first == key || entry.first.starts_with(key + "\\");
  });
  return true;
}

bool MemoryRegistry::KeyExists(RegistryRoot root, std::string_view path) const {
  return keys_.contains(Key(root, path));
}

void MemoryRegistry::Deny(RegistryRoot root, std::string_view path) {
  denied_[Key(root, path)] = true;
}

void MemoryRegistry::DenyWrites(RegistryRoot root, std::string_view path) {
  readOnly_[Key(root, path)] = true;
}

std::shared_ptr<MemoryRegistry::KeyData> MemoryRegistry::Data(RegistryRoot root,
                                                              std::string_view path) const {
  auto it = keys_.find(Key(root, path));
  return it == keys_.end() ? nullptr : it->second;
}

}  // namespace tallyra::fakes
