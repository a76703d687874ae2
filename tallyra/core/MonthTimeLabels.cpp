/*
 * Writes the month's counted time, and what is left of the allowance, onto their labels; the form
 * chooses both the counter and the text format.
 */
#include "tallyra/core/MonthTimeLabels.h"

#include <cstdint>
#include <string>

#include "tallyra/core/Formatters.h"

namespace tallyra::core {
namespace {

std::string TimeText(std::int64_t seconds, MonthTimeForm form) {
  return form == MonthTimeForm::Words ? FormatDuration(seconds) : SecondToTime(seconds);
}

std::int32_t Counted(const BillingMonth& month, MonthTimeForm form) {
  return form == MonthTimeForm::Words ? month.BaseSeconds() : month.Seconds();
}

}  // namespace

void ShowMonthTime(LabelBoard& labels, const BillingMonth& month, MonthTimeForm form) {
  labels.Set(Label::MonthTime, TimeText(Counted(month, form), form));
}

void ShowRemainingTime(LabelBoard& labels, const BillingMonth& month, MonthTimeForm form) {
  // Widened to 64 bits before subtracting. With an allowance of 3600 and 4000 counted, the label
  // shows the text for -400.
  labels.Set(Label::RemainingTime,
             TimeText(std::int64_t{month.AllowanceSeconds()} - Counted(month, form), form));
}

}  // namespace tallyra::core
