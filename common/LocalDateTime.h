#pragma once
// The local date-time of the suite: a double counting days since
// 1899-12-30, whose fraction is the time of day. Stored in settings, the
// session table and the task plan, so its meaning never changes.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra {

struct CivilDateTime {
  int year = 1899;
  int month = 12;  // 1..12
  int day = 30;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

class LocalDateTime {
 public:
  constexpr LocalDateTime() = default;
  constexpr explicit LocalDateTime(double days) : days_(days) {}

  // nullopt when a field is out of range (month 13, 31 April, hour 24...).
  static std::optional<LocalDateTime> FromFields(const CivilDateTime& fields);
  static std::optional<LocalDateTime> FromDate(int year, int month, int day);

  constexpr double Value() const { return days_; }
  CivilDateTime Fields() const;

  LocalDateTime Date() const;  // the same day at 00:00
  LocalDateTime AddDays(double days) const;
  // Moves by whole calendar months, keeping the time of day; a day past the
  // end of the target month becomes its last day (31 Jan + 1 month = 28/29 Feb).
  LocalDateTime AddMonths(int months) const;
  // 0 = Sunday ... 6 = Saturday
  int DayOfWeek() const;

  friend constexpr auto operator<=>(LocalDateTime a, LocalDateTime b) {
    return a.days_ <=> b.days_;
  }
  friend constexpr bool operator==(LocalDateTime a, LocalDateTime b) { return a.days_ == b.days_; }

 private:
  double days_ = 0.0;
};

int DaysInMonth(int year, int month);

// Windows locale picture strings: yyyy yy y, MMMM MMM MM M, dd d, HH H hh h,
// mm m, ss s, tt t, 'literal'. The zh-CN defaults are below.
inline constexpr std::string_view kDefaultShortDatePattern = "yyyy/M/d";
inline constexpr std::string_view kDefaultLongTimePattern = "H:mm:ss";

std::string FormatDateTime(LocalDateTime value, std::string_view pattern);
// Reads the numbers of a date in the order the pattern names year, month and
// day; any non-digit run separates them. nullopt when it is not a valid date.
std::optional<LocalDateTime> ParseDate(std::string_view text, std::string_view pattern);

// ISO-8601 forms used in the records database: "YYYY-MM-DD" and
// "YYYY-MM-DD HH:MM:SS.mmm".
std::string IsoDate(LocalDateTime value);
std::string IsoDateTime(LocalDateTime value);
std::optional<LocalDateTime> ParseIsoDateTime(std::string_view text);

}  // namespace tallyra
