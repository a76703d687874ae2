// libFuzzer target for the date-time value and its text forms. The first
// eight bytes are a stored day count (records and settings hold doubles);
// the rest is text to parse as a date or as a picture string.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/LocalDateTime.h"
#include "fuzz/Require.h"

namespace {

using tallyra::LocalDateTime;

bool InRange(const tallyra::CivilDateTime& f) { return LocalDateTime::FromFields(f).has_value(); }

void CheckValue(LocalDateTime value, int months) {
  auto f = value.Fields();
  Require(InRange(f), "any stored value reads as a valid date and time");
  Require(value.DayOfWeek() >= 0 && value.DayOfWeek() <= 6, "a weekday");
  Require(InRange(value.Date().Fields()), "the day of any value is valid");
  Require(InRange(value.AddMonths(months).Fields()), "adding months stays valid");
  Require(InRange(value.AddDays(months / 7.0).Fields()), "adding days stays valid");
  auto iso = tallyra::ParseIsoDateTime(tallyra::IsoDateTime(value));
  Require(iso && iso->Fields() == f, "the ISO text form reads back");
  auto date = tallyra::ParseDate(tallyra::FormatDateTime(value, "yyyy/M/d"), "yyyy/M/d");
  Require(date && *date == value.Date(), "the short date form reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  double stored = 0;
  std::int32_t months = 0;
  if (size >= sizeof stored + sizeof months) {
    std::memcpy(&stored, data, sizeof stored);
    std::memcpy(&months, data + sizeof stored, sizeof months);
    data += sizeof stored + sizeof months;
    size -= sizeof stored + sizeof months;
  }
  CheckValue(LocalDateTime(stored), months);
  std::string_view text(reinterpret_cast<const char*>(data), size);

  for (std::string_view pattern : {"yyyy/M/d", "d.M.yy", "MM-dd-yyyy"}) {
    auto date = tallyra::ParseDate(text, pattern);
    if (!date) continue;
    CheckValue(*date, months);
    // Two-digit years stand for 1950..2049 only.
    int year = date->Fields().year;
    if (pattern.find("yyyy") == std::string_view::npos && (year < 1950 || year > 2049)) continue;
    Require(tallyra::ParseDate(tallyra::FormatDateTime(*date, pattern), pattern) == date,
            "a parsed date formats and parses to itself");
  }
  if (auto iso = tallyra::ParseIsoDateTime(text)) CheckValue(*iso, months);
  // Locale picture strings come from the system: any text must format.
  (void)tallyra::FormatDateTime(LocalDateTime(stored), text);
  return 0;
}
