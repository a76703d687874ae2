/*
 * Turns the provider's typed month figure into bytes, shows a counted figure back in that field's
 * form, and works out and stores the TrafficAdjust that makes the two agree. The usual path is
 * ParseProviderFigure, then AdjustmentFor against the raw month totals, then StoreAdjustment.
 */
#include "tallyra/allowance/TrafficCorrection.h"

#include <charconv>
#include <cmath>

#include "common/NumberText.h"
#include "tallyra/allowance/PlanKeys.h"
#include "tallyra/core/SettingsKeys.h"

namespace tallyra::allowance {

std::optional<std::int64_t> ParseProviderFigure(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == text.npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // Plain decimals only: no sign, exponent, infinity or hexadecimal.
  if (text.find_first_not_of("0123456789.") != text.npos) return std::nullopt;
  double megabytes = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), megabytes, std::chars_format::fixed);
  // A lone "." or "1.2.3" passes the character check above but is refused here, either as a parse
  // error or as text left unread.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (megabytes > static_cast<double>(ini::kMostTrafficLimit)) return std::nullopt;
  return std::llround(megabytes * static_cast<double>(ini::kMegabyte));
}

std::string ProviderFigureText(std::int64_t countedBytes) {
  const std::string text =
      TwoDecimalsText(static_cast<double>(countedBytes) / static_cast<double>(ini::kMegabyte));
  // "#.##" drops the zero before the point, which an edit field shows.
  return text.starts_with('.') ? "0" + text : text;
}

std::int64_t AdjustmentFor(std::int64_t providerBytes, const MonthTraffic& raw,
                           TrafficCount count) {
  // Example: provider 1 000 bytes and raw count 800 give 200; provider 600 gives −200, so the
  // result may be negative. CountedTraffic adds it back to the raw count to reach the provider's
  // figure.
  return providerBytes - RawCounted(raw, count);
}

bool StoreAdjustment(IniFile& file, std::int64_t adjustBytes) {
  return file.WriteString(core::ini::kOptions, ini::kTrafficAdjust, std::to_string(adjustBytes));
}

bool ClearAdjustment(IniFile& file, TrafficPlan& plan) {
  // The plan is set to 0 before the write, so it stays cleared even when the write to the file
  // fails.
  plan.adjustBytes = 0;
  return StoreAdjustment(file, 0);
}

}  // namespace tallyra::allowance
