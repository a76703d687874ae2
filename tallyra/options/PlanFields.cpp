/*
 * Checks the traffic allowance page field by field and turns its texts into PlanNumbers.
 * PlanFieldProblem checks one field at a time, and PlanNumbersOf reads the numbers once every
 * check has passed. The provider's figure is compared with providerFigureRead, so an untouched
 * figure is neither checked nor used to produce a correction.
 */
#include "tallyra/options/PlanFields.h"

#include "tallyra/allowance/PlanKeys.h"
#include "tallyra/allowance/PlanSettings.h"
#include "tallyra/allowance/TrafficCorrection.h"
#include "tallyra/options/OptionPages.h"
#include "tallyra/options/WholeNumber.h"

namespace tallyra::options {
namespace {

// The largest traffic limit in megabytes, narrowed to the 32-bit bound that ParseWholeNumber
// takes.
constexpr auto kMostMegabytes = static_cast<std::int32_t>(allowance::ini::kMostTrafficLimit);

bool ProviderFigureChanged(const OptionsForm& form) {
  return form.Text(TextField::ProviderFigure) != form.providerFigureRead;
}

}  // namespace

std::optional<std::string_view> PlanFieldProblem(const OptionsForm& form, TextField field) {
  const std::string& text = form.Text(field);
  switch (field) {
    case TextField::TrafficLimit:
      if (!ParseWholeNumber(text, kMostMegabytes)) return text::kBadTrafficLimit;
      break;
    case TextField::TrafficHint:
      // Whatever Tallyra reads without replacing it by the default.
      if (!allowance::ReadPlan({.trafficHint = text}).logLines.empty())
        return text::kBadTrafficHint;
      break;
    case TextField::ProviderFigure:
      // An unchanged figure is accepted without parsing.
      if (ProviderFigureChanged(form) && !allowance::ParseProviderFigure(text))
        return text::kBadProviderFigure;
      break;
    default:
      break;
  }
  return std::nullopt;
}

PlanNumbers PlanNumbersOf(const OptionsForm& form, bool online) {
  PlanNumbers numbers;
  // Unparsable text falls back to 0 here, which is why callers check the fields first.
  numbers.trafficLimitMb =
      ParseWholeNumber(form.Text(TextField::TrafficLimit), kMostMegabytes).value_or(0);
  // When online or unchanged, providerBytes stays empty, and WriteSettings then writes no
  // TrafficAdjust.
  if (!online && ProviderFigureChanged(form))
    numbers.providerBytes = allowance::ParseProviderFigure(form.Text(TextField::ProviderFigure));
  return numbers;
}

}  // namespace tallyra::options
