#pragma once
// The seconds of a "时间差 …" log line, or NaN when the line is another one.
// An offset measured on a loaded machine is only near the server's lead:
// the reply's way back may take longer than the request's way out.

#include <cmath>
#include <string>
#include <string_view>

namespace tallyra::timesync::test {

inline constexpr double kLoadedOffsetTolerance = 0.2;

inline double LoggedOffset(const std::string& line) {
  constexpr std::string_view kPrefix = "时间差 ";
  if (!line.starts_with(kPrefix)) return std::nan("");
  return std::stod(line.substr(kPrefix.size()));
}

}  // namespace tallyra::timesync::test
