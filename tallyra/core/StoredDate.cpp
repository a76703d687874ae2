/*
 * Writes and reads dates in the user's short date pattern, falling back to ISO form when the
 * pattern's text does not read back as the same day. Parsing takes the digit runs of the text,
 * learns their order by formatting a probe date in the pattern, and falls back to year-month-day
 * order.
 */
#include "tallyra/core/StoredDate.h"

#include <array>
#include <vector>

namespace tallyra::core {
namespace {

struct Field {
  int value = 0;
  int digits = 0;
};

std::vector<Field> NumberFields(std::string_view text) {
  std::vector<Field> fields;
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] < '0' || text[pos] > '9') {
      ++pos;
      continue;
    }
    Field field;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
      // Digits past the ninth are counted but not added, so the value stays within an int while
      // the count still rejects over-long fields.
      if (++field.digits <= 9) field.value = field.value * 10 + (text[pos] - '0');
    }
    fields.push_back(field);
  }
  return fields;
}

// Where a pattern puts year, month and day, and how many digits its year has.
struct FieldOrder {
  std::array<char, 3> letters{};
  int yearDigits = 4;
};

std::optional<FieldOrder> OrderOf(std::string_view pattern) {
  // Written with a date whose fields differ, the numbers name their places.
  constexpr int kYear = 2033, kMonth = 11, kDay = 22;
  auto fields =
      NumberFields(FormatDateTime(*LocalDateTime::FromDate(kYear, kMonth, kDay), pattern));
  if (fields.size() != 3) return std::nullopt;
  FieldOrder order;
  for (size_t i = 0; i < 3; ++i) {
    if (fields[i].value == kYear || fields[i].value == kYear % 100) {
      order.letters[i] = 'y';
      order.yearDigits = fields[i].digits;
    } else if (fields[i].value == kMonth) {
      order.letters[i] = 'M';
    } else if (fields[i].value == kDay) {
      order.letters[i] = 'd';
    } else {
      return std::nullopt;
    }
  }
  return order;
}

std::optional<LocalDateTime> ReadAs(const std::vector<Field>& fields, const FieldOrder& order) {
  int year = 0, month = 0, day = 0;
  for (size_t i = 0; i < 3; ++i) {
    const Field& f = fields[i];
    switch (order.letters[i]) {
      case 'y':
        // A four-digit pattern year needs exactly four digits; a two-digit pattern accepts one,
        // two or four.
        if (order.yearDigits >= 4 ? f.digits != 4 : (f.digits > 2 && f.digits != 4))
          return std::nullopt;
        // "49" gives 2049 and "50" gives 1950.
        year = f.digits <= 2 ? f.value + (f.value < 50 ? 2000 : 1900) : f.value;
        break;
      case 'M':
        if (f.digits > 2) return std::nullopt;
        month = f.value;
        break;
      case 'd':
        if (f.digits > 2) return std::nullopt;
        day = f.value;
        break;
      default:
        return std::nullopt;
    }
  }
  return LocalDateTime::FromDate(year, month, day);
}

}  // namespace

std::string FormatStoredDate(LocalDateTime date, std::string_view shortDatePattern) {
  std::string text = FormatDateTime(date.Date(), shortDatePattern);
  // A pattern without a year formats only two fields, fails to read back, and so yields the ISO
  // form.
  if (ParseStoredDate(text, shortDatePattern) == date.Date()) return text;
  return IsoDate(date);
}

std::optional<LocalDateTime> ParseStoredDate(std::string_view text,
                                             std::string_view shortDatePattern) {
  auto fields = NumberFields(text);
  if (fields.size() != 3) return std::nullopt;
  if (auto order = OrderOf(shortDatePattern)) {
    if (auto date = ReadAs(fields, *order)) return date;
  }
  // Year-month-day with a four-digit year reads the ISO form that FormatStoredDate falls back on.
  return ReadAs(fields, FieldOrder{{'y', 'M', 'd'}, 4});
}

}  // namespace tallyra::core
