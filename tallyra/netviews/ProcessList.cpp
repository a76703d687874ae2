/*
 * Shows a process snapshot and terminates the selected process after confirmation. Refresh
 * replaces the rows, clears the selection and disables terminate; OnSelectionChanged enables it
 * for a valid row. TerminateSelected refuses the program's own process, asks the user, reports
 * failures and then refreshes.
 */
#include "tallyra/netviews/ProcessList.h"

namespace tallyra::netviews {
namespace {

constexpr std::string_view kSnapshotFailed = "无法读取进程列表。";
constexpr std::string_view kOwnProcess =
    "这是Tallyra自己的进程，请用\"退出\"命令结束程序，以便保存本次上网记录。";

std::string Named(const ProcessEntry& process) {
  return process.exeName + "（进程ID " + std::to_string(process.id) + "）";
}

}  // namespace

std::string TerminateQuestion(const ProcessEntry& process) {
  return "确定要终止进程 " + Named(process) + " 吗？未保存的数据将会丢失。";
}

std::string TerminateFailureText(const ProcessEntry& process, const TerminateResult& result) {
  std::string text = "无法终止进程 " + Named(process) + "：";
  switch (result.outcome) {
    case TerminateOutcome::AccessDenied:
      text += "拒绝访问，没有结束该进程的权限。";
      break;
    case TerminateOutcome::NoSuchProcess:
      text += "该进程已不存在。";
      break;
    case TerminateOutcome::Ended:
    case TerminateOutcome::Failed:
      // TerminateSelected never passes Ended; when the system message is empty the text falls back
      // to an unknown-error text.
      text += result.systemMessage.empty() ? std::string("未知错误。") : result.systemMessage;
      break;
  }
  return text;
}

ProcessList::ProcessList(ProcessControl& processes, ProcessListView& view,
                         core::MessageView& messages)
    : processes_(processes), view_(view), messages_(messages) {}

void ProcessList::Refresh() {
  auto snapshot = processes_.Snapshot();
  rows_.clear();
  selected_.reset();
  // The snapshot's first entry is dropped; a failed or empty snapshot leaves no rows.
  if (snapshot && !snapshot->empty()) rows_.assign(snapshot->begin() + 1, snapshot->end());
  std::vector<TextRow> texts;
  texts.reserve(rows_.size());
  for (const ProcessEntry& process : rows_)
    texts.push_back({std::to_string(process.id), process.exeName});
  view_.ShowRows(texts, std::nullopt);
  view_.SetTerminateEnabled(false);
  // The warning comes after the view is updated, so the emptied list is already shown behind it.
  if (!snapshot) Report(std::string(kSnapshotFailed));
}

void ProcessList::OnSelectionChanged(std::optional<std::size_t> index) {
  // An index past the rows counts as no selection.
  if (index && *index >= rows_.size()) index.reset();
  selected_ = index;
  view_.SetTerminateEnabled(selected_.has_value());
}

void ProcessList::TerminateSelected() {
  if (!selected_) return;
  // The entry is copied because Refresh below replaces rows_.
  const ProcessEntry process = rows_[*selected_];
  if (process.id == processes_.CurrentProcessId()) {
    Report(std::string(kOwnProcess));
    return;
  }
  if (messages_.ShowMessage(core::MessageType::Confirmation, core::MessageButtons::OkCancel,
                            TerminateQuestion(process)) != core::MessageResult::Ok)
    return;
  // Exit code 0 is requested.
  const TerminateResult result = processes_.Terminate(process.id, 0);
  if (result.outcome != TerminateOutcome::Ended) Report(TerminateFailureText(process, result));
  // The list refreshes after failures too, so processes that are gone disappear.
  Refresh();
}

void ProcessList::Report(std::string text) {
  messages_.ShowMessage(core::MessageType::Warning, core::MessageButtons::Ok, text);
}

}  // namespace tallyra::netviews
