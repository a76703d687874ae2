#include "tallyra/browsertools/GuardRegistration.h"

#include <cstdio>

#include "common/AsciiCase.h"
#include "common/Names.h"

namespace tallyra::browsertools {
namespace {

// The browser reads its helper objects from the machine's keys only, so the
// registration that a standard account cannot make is the one that counts.
constexpr std::string_view kNoRightsLine =
    "浏览器卫士注册失败：当前帐户没有写入本机（所有用户）注册的权限，浏览器卫士不会生效。"
    "请再次运行安装程序，选择“浏览器卫士（所有用户）”，并在询问时允许以管理员身份运行。"
    "本次运行不再提示。";

}  // namespace

GuardRegistration::GuardRegistration(Libraries& libraries, const FileSystem& files,
                                     Registry& registry, core::EventLog& log, std::string guardPath)
    : libraries_(libraries),
      files_(files),
      registry_(registry),
      log_(log),
      guardPath_(std::move(guardPath)) {}

bool GuardRegistration::InstalledForAllUsers() const {
  const std::string classKey =
      std::string(names::kMachineClassesKey) + "\\CLSID\\" + std::string(names::kGuardClsid);
  const auto key =
      registry_.OpenKey(RegistryRoot::LocalMachine, classKey, false, RegistryAccess::ReadOnly);
  return key && EqualsIgnoringAsciiCase(key->ReadString(names::kGuardForAllUsersValue), guardPath_);
}

bool GuardRegistration::MachineClassesWritable() const {
  return registry_.OpenKey(RegistryRoot::LocalMachine, names::kMachineClassesKey, false) != nullptr;
}

void GuardRegistration::SetRegistered(bool registered) {
  if (!files_.FileExists(guardPath_)) return;
  if (InstalledForAllUsers()) return;
  const char* exportName = registered ? "DllRegisterServer" : "DllUnregisterServer";
  const std::string failed = registered ? "浏览器卫士注册失败：" : "浏览器卫士注销失败：";
  const std::string guard(names::kPagewardenDll);
  const LibraryLoad load = libraries_.Load(guardPath_);
  if (!load.library) {
    log_.Add(failed + "无法载入 " + guard + "（错误 " + std::to_string(load.error) + "）" +
             load.systemMessage);
    return;
  }
  const std::optional<std::int32_t> status = load.library->CallStatusExport(exportName);
  if (!status) {
    log_.Add(failed + guard + " 没有 " + exportName);
    return;
  }
  // An HRESULT: negative is a failure, S_FALSE still a success.
  if (*status >= 0) return;
  if (!MachineClassesWritable()) {
    // Nothing changes that within a run: once is enough.
    if (!rightsMissingTold_) log_.Add(std::string(kNoRightsLine));
    rightsMissingTold_ = true;
    return;
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(*status));
  log_.Add(failed + code);
}

}  // namespace tallyra::browsertools
