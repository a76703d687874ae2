/*
 * Converts between the stored day count (days since 1899-12-30, with the time of day as the
 * fraction) and calendar fields, and turns values into text and back. Split and Join are the only
 * bridge between the double and whole days plus milliseconds of the day: every read of fields goes
 * through Split, and every value built from fields goes through Join. For a negative value the
 * fraction is subtracted, so -1.25 is 1899-12-29 at 06:00. Formatting tokenizes the picture string
 * once and fills each token from Fields(). ParseDate uses the picture only for the order of year,
 * month and day.
 */
#include "common/LocalDateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace tallyra {
namespace {

using namespace std::chrono;

// Day zero of the stored count: subtracting it from a sys_days gives the whole days, so 1900-01-01
// is 2.
constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
constexpr long long kMsPerDay = 86'400'000;

bool ValidTime(const CivilDateTime& f) {
  return f.hour >= 0 && f.hour < 24 && f.minute >= 0 && f.minute < 60 && f.second >= 0 &&
         f.second < 60 && f.millisecond >= 0 && f.millisecond < 1000;
}

// 0001-01-01 00:00 and 9999-12-31 23:59:59.999.
constexpr double kFirstDay = -693593.0;
constexpr double kLastMoment = 2958465.0 + (kMsPerDay - 1.0) / kMsPerDay;

// Splits into whole days and milliseconds of the day; a negative value keeps
// its fraction as a positive time of day, as the format has always done.
// Stored values come from files and callers: one outside years 1..9999 reads
// as the nearest end of that range, and one that is not a number as the epoch.
void Split(double value, long long& days, long long& ms) {
  if (std::isnan(value)) value = 0;
  value = std::clamp(value, kFirstDay, kLastMoment);
  double whole = std::trunc(value);
  days = static_cast<long long>(whole);
  // fabs is needed because a negative value holds its time of day subtracted: for -1.25, whole is
  // -1 and the 0.25 left over gives 21600000 ms.
  ms = std::llround(std::fabs(value - whole) * kMsPerDay);
  // Rounding can reach a whole day, as with 0.99999999999 giving 86400000 ms, so the day is
  // carried in the direction of the sign and ms goes back to 0.
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    days += value < 0 ? -1 : 1;
  }
}

double Join(long long days, long long ms) {
  double fraction = static_cast<double>(ms) / kMsPerDay;
  // The inverse of Split: Join(-1, 21600000) gives -1.25.
  return days < 0 ? days - fraction : days + fraction;
}

}  // namespace

// Gives 0 for a month outside 1..12, and 29 for (2024, 2) through the chrono last-day lookup; the
// year is not checked.
int DaysInMonth(int y, int m) {
  if (m < 1 || m > 12) return 0;
  return static_cast<int>(
      static_cast<unsigned>((year{y} / month{static_cast<unsigned>(m)} / last).day()));
}

// Checks every field before building the date, so 2023-02-29 gives nullopt because DaysInMonth
// returns 28.
std::optional<LocalDateTime> LocalDateTime::FromFields(const CivilDateTime& f) {
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
      f.day > DaysInMonth(f.year, f.month) || !ValidTime(f))
    return std::nullopt;
  auto date = sys_days{year{f.year} / month{static_cast<unsigned>(f.month)} /
                       day{static_cast<unsigned>(f.day)}};
  long long days = (date - kEpoch).count();
  // Milliseconds of the day: 13:05:30.250 gives ((13*60+5)*60+30)*1000+250 = 47130250.
  long long ms = ((f.hour * 60LL + f.minute) * 60 + f.second) * 1000 + f.millisecond;
  return LocalDateTime(Join(days, ms));
}

std::optional<LocalDateTime> LocalDateTime::FromDate(int y, int m, int d) {
  return FromFields({y, m, d, 0, 0, 0, 0});
}

CivilDateTime LocalDateTime::Fields() const {
  long long days = 0, ms = 0;
  // Split keeps ms below one day, so hour below comes out between 0 and 23.
  Split(days_, days, ms);
  year_month_day ymd{kEpoch + std::chrono::days{days}};
  CivilDateTime f;
  f.year = static_cast<int>(ymd.year());
  f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  f.millisecond = static_cast<int>(ms % 1000);
  long long seconds = ms / 1000;
  f.second = static_cast<int>(seconds % 60);
  f.minute = static_cast<int>(seconds / 60 % 60);
  f.hour = static_cast<int>(seconds / 3600);
  return f;
}

LocalDateTime LocalDateTime::Date() const {
  long long days = 0, ms = 0;
  Split(days_, days, ms);
  // Keeps only the whole days from Split, so -1.25 becomes -1.0, the same day at 00:00.
  return LocalDateTime(static_cast<double>(days));
}

LocalDateTime LocalDateTime::AddDays(double days) const {
  // A non-finite shift leaves the value as it is, and the clamp keeps days*kMsPerDay well within
  // long long.
  if (!std::isfinite(days)) return *this;
  days = std::clamp(days, kFirstDay - kLastMoment, kLastMoment - kFirstDay);
  // Shift through the split form so the time of day of dates before the
  // epoch (negative values) stays right.
  long long d = 0, ms = 0;
  Split(days_, d, ms);
  // Milliseconds since the epoch on one straight line: -1.25 gives -86400000 + 21600000 =
  // -64800000.
  long long total = d * kMsPerDay + ms + std::llround(days * kMsPerDay);
  // Floor division, because C++ division rounds toward zero: -64800000 gives day -1 and leaves
  // 21600000 ms, which Join turns back into -1.25.
  long long nd = total >= 0 ? total / kMsPerDay : -((-total + kMsPerDay - 1) / kMsPerDay);
  return LocalDateTime(Join(nd, total - nd * kMsPerDay));
}

LocalDateTime LocalDateTime::AddMonths(int months) const {
  CivilDateTime f = Fields();
  // A month index, so 2024-01-31 plus 1 gives year 2024, month 2, and day min(31, 29) = 29. An
  // index below 12 is year 0 and one from 120000 up is year 10000; both leave the value unchanged.
  long long index = f.year * 12LL + (f.month - 1) + months;
  if (index < 12 || index >= 10000 * 12LL) return *this;
  f.year = static_cast<int>(index / 12);
  f.month = static_cast<int>(index % 12 + 1);
  f.day = std::min(f.day, DaysInMonth(f.year, f.month));
  return FromFields(f).value_or(*this);
}

int LocalDateTime::DayOfWeek() const {
  long long days = 0, ms = 0;
  Split(days_, days, ms);
  // c_encoding counts 0 as Sunday; day 0 (1899-12-30) is a Saturday, so it gives 6.
  return static_cast<int>(weekday{kEpoch + std::chrono::days{days}}.c_encoding());
}

namespace {

// One piece of a picture string: a run of one pattern letter with its length, or literal text when
// letter is 0.
struct Token {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string literal;
};

// Quoted text up to the next quote is literal, and an unclosed quote runs to the end. A run of one
// of yMdHhmst is one token. Any other character is a one-character literal, so "yyyy/M/d" gives
// y×4, "/", M×1, "/", d×1.
template <typename Visit>
void Tokenize(std::string_view pattern, Visit visit) {
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == '\'') {
      size_t end = pattern.find('\'', i + 1);
      if (end == std::string_view::npos) end = pattern.size();
      visit(Token{0, 0, std::string(pattern.substr(i + 1, end - i - 1))});
      // Past the end when the quote was unclosed; the loop condition then stops.
      i = end + 1;
    } else if (std::string_view("yMdHhmst").find(c) != std::string_view::npos) {
      size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      visit(Token{c, static_cast<int>(j - i), {}});
      i = j;
    } else {
      visit(Token{0, 0, std::string(1, c)});
      ++i;
    }
  }
}

std::string Number(int value, int width) {
  char buffer[16];
  // %0*d pads to width with zeros: (5, 2) gives "05", while width 1 adds no padding.
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

}  // namespace

std::string FormatDateTime(LocalDateTime value, std::string_view pattern) {
  const CivilDateTime f = value.Fields();
  std::string out;
  Tokenize(pattern, [&](const Token& t) {
    switch (t.letter) {
      case 0:
        out += t.literal;
        break;
      case 'y':
        // y or yy gives the last two digits padded to the count, so 2005 is "5" or "05"; three or
        // more letters give the four-digit year.
        out += t.count <= 2 ? Number(f.year % 100, t.count) : Number(f.year, 4);
        break;
      case 'M':
        // MMM and MMMM also give the month number, capped at two digits.
        out += Number(f.month, std::min(t.count, 2));
        break;
      case 'd':
        out += Number(f.day, std::min(t.count, 2));
        break;
      case 'H':
        out += Number(f.hour, std::min(t.count, 2));
        break;
      case 'h':
        // Twelve-hour clock: hour 0 shows 12 and hour 13 shows 1.
        out += Number(f.hour % 12 == 0 ? 12 : f.hour % 12, std::min(t.count, 2));
        break;
      case 'm':
        out += Number(f.minute, std::min(t.count, 2));
        break;
      case 's':
        out += Number(f.second, std::min(t.count, 2));
        break;
      case 't':
        // t and tt give the same whole marker: the first text before noon, the second from noon
        // on.
        out += f.hour < 12 ? "上午" : "下午";
        break;
    }
  });
  return out;
}

std::optional<LocalDateTime> ParseDate(std::string_view text, std::string_view pattern) {
  std::string order;
  int yearDigits = 4;
  // Only the first y, M and d each count for order; yearDigits is taken from the first y run.
  Tokenize(pattern, [&](const Token& t) {
    if ((t.letter == 'y' || t.letter == 'M' || t.letter == 'd') &&
        order.find(t.letter) == std::string::npos) {
      order += t.letter;
      if (t.letter == 'y') yearDigits = t.count;
    }
  });
  if (order.size() != 3) return std::nullopt;

  int numbers[3] = {};
  size_t pos = 0;
  // Each number skips the non-digits before it and reads at most 9 digits, which keeps it within
  // int; a tenth digit starts the next number.
  for (int& n : numbers) {
    while (pos < text.size() && !(text[pos] >= '0' && text[pos] <= '9')) ++pos;
    if (pos == text.size()) return std::nullopt;
    size_t start = pos;
    long long v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 9)
      v = v * 10 + (text[pos++] - '0');
    n = static_cast<int>(v);
  }
  // A fourth number left in the text makes the date invalid.
  for (; pos < text.size(); ++pos)
    if (text[pos] >= '0' && text[pos] <= '9') return std::nullopt;

  int y = 0, m = 0, d = 0;
  for (int i = 0; i < 3; ++i) {
    if (order[i] == 'y') y = numbers[i];
    if (order[i] == 'M') m = numbers[i];
    if (order[i] == 'd') d = numbers[i];
  }
  // A two-digit year window, used only when the picture has at most two y's: 49 becomes 2049 and
  // 50 becomes 1950.
  if (yearDigits <= 2 && y < 100) y += y < 50 ? 2000 : 1900;
  return LocalDateTime::FromDate(y, m, d);
}

std::string IsoDate(LocalDateTime value) { return FormatDateTime(value, "yyyy-MM-dd"); }

std::string IsoDateTime(LocalDateTime value) {
  // The pictures have no millisecond letter, so the three digits are added here.
  return FormatDateTime(value, "yyyy-MM-dd HH:mm:ss.") + Number(value.Fields().millisecond, 3);
}

std::optional<LocalDateTime> ParseIsoDateTime(std::string_view text) {
  CivilDateTime f;
  char tail[8] = {};
  std::string copy(text);
  // %*[ T] takes a space or T between date and time. A seventh field after the milliseconds makes
  // n 8, and that is refused.
  int n = std::sscanf(copy.c_str(), "%4d-%2d-%2d%*[ T]%2d:%2d:%2d.%3d%7s", &f.year, &f.month,
                      &f.day, &f.hour, &f.minute, &f.second, &f.millisecond, tail);
  // A date followed by anything else also stops at n 3, so the length of 10 is what restricts this
  // case to a bare "YYYY-MM-DD".
  if (n == 3 && copy.size() == 10) return LocalDateTime::FromFields(f);
  if (n == 6 || n == 7) {
    if (n == 6) f.millisecond = 0;
    return LocalDateTime::FromFields(f);
  }
  return std::nullopt;
}

}  // namespace tallyra
