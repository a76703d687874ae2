#pragma once
// One value of an exported row: UTF-8 text or a number.

#include <string>
#include <variant>

namespace tallyra::ledgerly {

using ExportCell = std::variant<std::string, double>;

// A number as scripts and spreadsheets read it: whole numbers (every count
// the records hold) without a point or exponent, others in the shortest
// form that reads back the same. No thousands separators, no units.
std::string PlainNumber(double value);

}  // namespace tallyra::ledgerly
