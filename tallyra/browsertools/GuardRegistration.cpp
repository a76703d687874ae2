#include "tallyra/browsertools/GuardRegistration.h"

#include <cstdio>

#include "common/Names.h"

namespace tallyra::browsertools {

GuardRegistration::GuardRegistration(Libraries& libraries, const FileSystem& files,
                                     core::EventLog& log, std::string guardPath)
    : libraries_(libraries), files_(files), log_(log), guardPath_(std::move(guardPath)) {}

void GuardRegistration::SetRegistered(bool registered) {
  if (!files_.FileExists(guardPath_)) return;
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
  if (*status < 0) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(*status));
    log_.Add(failed + code);
  }
}

}  // namespace tallyra::browsertools
