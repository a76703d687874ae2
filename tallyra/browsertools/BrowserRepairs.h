#pragma once
// One-shot repairs that write the browser's usual settings back into the
// registry, and the registry lock. A key that cannot be opened is skipped
// without a word; a value that cannot be written in a key that opened ends
// the command with a message naming it.

#include "common/platform/Registry.h"
#include "tallyra/core/MessageView.h"

namespace tallyra::browsertools {

class BrowserRepairs {
 public:
  BrowserRepairs(Registry& registry, core::MessageView& messages)
      : registry_(registry), messages_(messages) {}

  // "恢复IE起始页(&S)"
  void RestoreStartPage();
  // "恢复IE右键菜单(&M)": removes every context-menu extension, after asking.
  void RestoreContextMenu();
  // "恢复IE标题栏(&R)"
  void RestoreTitle();
  // "恢复鼠标右键功能(&C)"
  void RestoreRightButton();
  // "清空访问记录": the addresses typed into the browser, after asking.
  void ClearTypedAddresses();
  // "锁定注册表": `locked` is the command's new check mark.
  void SetRegistryLock(bool locked);

 private:
  struct Write;
  // False (after telling the user) when a key that opened refused a value.
  [[nodiscard]] bool WriteAll(RegistryRoot root, const char* path,
                              std::initializer_list<Write> writes);
  [[nodiscard]] bool Confirmed(const char* question);
  // Deletes the key with its subkeys and makes it again, empty. False when
  // the key was not there or either step failed.
  [[nodiscard]] bool EmptyKey(const char* path);
  void Tell(const char* text);

  Registry& registry_;
  core::MessageView& messages_;
};

}  // namespace tallyra::browsertools
