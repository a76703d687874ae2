/*
 * Carries out the browser repair commands: WriteAll writes fixed registry values and EmptyKey
 * clears whole keys. The user is told of success or of the first value that failed. Each repair
 * stops at its first failure and then gives no success message.
 */
#include "tallyra/browsertools/BrowserRepairs.h"

#include <string>

#include "tallyra/browsertools/RegistryMessages.h"

namespace tallyra::browsertools {
namespace {

constexpr char kRestored[] = "成功恢复。";
constexpr char kBrowserMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kControlPanelPolicy[] =
    "Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel";
constexpr char kRestrictions[] = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
constexpr char kSystemPolicy[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

}  // namespace

// A value to set (text or DWORD) or, with `remove`, to delete when present.
struct BrowserRepairs::Write {
  // The value's name within the key; the only field every entry sets.
  const char* name;
  const char* text = nullptr;
  // Written as a DWORD when neither `text` nor `remove` is set; entries that name only a value
  // therefore write it as false.
  bool flag = false;
  bool remove = false;
};

bool BrowserRepairs::WriteAll(RegistryRoot root, const char* path,
                              std::initializer_list<Write> writes) {
  // The key is opened without being created, so a missing key counts as done and its values are
  // skipped.
  auto key = registry_.OpenKey(root, path, false);
  if (!key) return true;
  for (const Write& write : writes) {
    bool written = true;
    if (write.remove)
      written = !key->ValueExists(write.name) || key->DeleteValue(write.name);
    else if (write.text)
      written = key->WriteString(write.name, write.text);
    else
      written = key->WriteBool(write.name, write.flag);
    // Once one value fails, the later entries in the list are not tried.
    if (!written) {
      ReportUnwritten(messages_, write.name);
      return false;
    }
  }
  return true;
}

bool BrowserRepairs::Confirmed(const char* question) {
  return messages_.ShowMessage(core::MessageType::Warning, core::MessageButtons::YesNo, question) ==
         core::MessageResult::Ok;
}

bool BrowserRepairs::EmptyKey(const char* path) {
  // The read-only open only checks that the key exists, so a missing key gives false and no
  // message.
  if (!registry_.OpenKey(RegistryRoot::CurrentUser, path, false, RegistryAccess::ReadOnly))
    return false;
  // The key is made again after its tree is deleted, so it is left present and empty.
  return registry_.DeleteKeyTree(RegistryRoot::CurrentUser, path) &&
         registry_.OpenKey(RegistryRoot::CurrentUser, path, true) != nullptr;
}

void BrowserRepairs::Tell(const char* text) {
  messages_.ShowMessage(core::MessageType::Information, core::MessageButtons::Ok, text);
}

void BrowserRepairs::RestoreStartPage() {
  // Local machine first, then current user. A failure in either root ends the command before the
  // default-profile write and the success message.
  for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
    if (!WriteAll(root, kBrowserMain, {{.name = "Start Page", .text = "about:blank"}}) ||
        !WriteAll(root, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                  {{.name = "registry.exe", .remove = true}}) ||
        !WriteAll(root, kControlPanelPolicy,
                  {{.name = "Settings"}, {.name = "Links"}, {.name = "SecAddSites"}}))
      return;
  }
  // This key is written only after both roots succeeded, and like the others it is skipped when
  // absent.
  if (!WriteAll(RegistryRoot::Users,
                ".DEFAULT\\Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel",
                {{.name = "homepage"}}))
    return;
  Tell(kRestored);
}

void BrowserRepairs::RestoreContextMenu() {
  if (!Confirmed("这个功能将影响部分下载软件的IE右键菜单，是否继续？")) return;
  // Success is told only when the key existed and was emptied.
  if (EmptyKey("Software\\Microsoft\\Internet Explorer\\MenuExt")) Tell(kRestored);
}

void BrowserRepairs::RestoreTitle() {
  for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
    if (!WriteAll(root, kBrowserMain,
                  {{.name = "Window Title", .text = "Microsoft Internet Explorer"}}))
      return;
  }
  Tell(kRestored);
}

void BrowserRepairs::RestoreRightButton() {
  if (!WriteAll(RegistryRoot::CurrentUser, kRestrictions,
                {{.name = "NoViewSource"}, {.name = "NoBrowserContextMenu"}}))
    return;
  Tell(kRestored);
}

void BrowserRepairs::ClearTypedAddresses() {
  if (!Confirmed("这个功能将删除最近的网站访问记录，是否继续？")) return;
  if (EmptyKey("Software\\Microsoft\\Internet Explorer\\TypedUrls")) Tell("删除成功。");
}

void BrowserRepairs::SetRegistryLock(bool locked) {
  // Unlike WriteAll, this creates the key when it is missing. Failing to open the key and failing
  // to write the value give the same message, naming DisableRegistryTools.
  auto key = registry_.OpenKey(RegistryRoot::CurrentUser, kSystemPolicy, true);
  if (!key || !key->WriteBool("DisableRegistryTools", locked)) {
    ReportUnwritten(messages_, "DisableRegistryTools");
    return;
  }
  messages_.ShowMessage(core::MessageType::Warning, core::MessageButtons::Ok,
                        locked ? "注册表已锁定！" : "注册表锁定已解除。");
}

}  // namespace tallyra::browsertools
