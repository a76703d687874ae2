/*
 * Asks first, then ends each iexplore.exe process in one snapshot with a fixed exit code. Those
 * that could not be ended are listed together in one warning.
 */
#include "tallyra/browsertools/BrowserCloser.h"

#include <cstdint>
#include <string>

#include "common/AsciiCase.h"

namespace tallyra::browsertools {
namespace {

// -9, what an ended browser reports to whoever waits for it.
constexpr std::uint32_t kBrowserExitCode = 0xFFFFFFF7u;

}  // namespace

void BrowserCloser::CloseAll() {
  if (messages_.ShowMessage(core::MessageType::Confirmation, core::MessageButtons::OkCancel,
                            "确定要关闭所有IE窗口吗？") != core::MessageResult::Ok)
    return;
  const auto processes = processes_.Snapshot();
  if (!processes) {
    messages_.ShowMessage(core::MessageType::Error, core::MessageButtons::Ok,
                          "无法列出正在运行的程序。");
    return;
  }
  std::string failures;
  for (const ProcessEntry& process : *processes) {
    // The whole file name must match, ignoring ASCII case, so "myiexplore.exe" is skipped.
    if (!EqualsIgnoringAsciiCase(process.exeName, "iexplore.exe")) continue;
    const TerminateResult result = processes_.Terminate(process.id, kBrowserExitCode);
    // A process that exited after the snapshot gives NoSuchProcess and counts as ended.
    if (result.outcome == TerminateOutcome::Ended ||
        result.outcome == TerminateOutcome::NoSuchProcess)
      continue;
    // Each failure adds "\n<id>：<system message>", so the warning lists one process per line.
    failures.append("\n").append(std::to_string(process.id)).append("：");
    failures.append(result.systemMessage);
  }
  if (!failures.empty())
    messages_.ShowMessage(core::MessageType::Warning, core::MessageButtons::Ok,
                          "有IE进程未能关闭：" + failures);
}

}  // namespace tallyra::browsertools
