/*
 * Handles the end of a billing month and the manual reset of the session timer. An open session is
 * recorded against the old month before the counters restart from now.
 */
#include "tallyra/core/MainForm.h"

namespace tallyra::core {
namespace {

constexpr std::string_view kConfirmTimeZero = "确定复位当前计时器？点击确定将把此次计时清零";

}  // namespace

bool MainForm::CheckMonthRollover() {
  const LocalDateTime now = ports_.clock.Now();
  if (!month_.IsOver(now)) return false;
  const std::uint32_t tick = ports_.clock.TickCount();
  // During creation, or when the session began after the month end, no record is written.
  if (!starting_ && session_.open && meter_.sessionStartTime < month_.MonthEnd()) RecordSession();
  meter_.sessionStartTick = tick;
  meter_.sessionStartTime = now;
  meter_.sessionSeconds = 0;
  month_.StartNextMonth();
  return true;
}

void MainForm::RestartSessionCount() {
  if (view_.ShowMessage(MessageType::Confirmation, MessageButtons::OkCancel, kConfirmTimeZero) ==
      MessageResult::Ok)
    meter_.sessionStartTick = ports_.clock.TickCount();
}

}  // namespace tallyra::core
