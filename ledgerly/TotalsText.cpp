#include "ledgerly/TotalsText.h"

#include <cstdio>

#include "common/NumberText.h"

namespace tallyra::ledgerly {

std::string TotalDurationText(std::int64_t seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds % 3600 / 60),
                static_cast<long long>(seconds % 60));
  return buffer;
}

std::string TotalAmountText(double bytes) { return tallyra::ByteAmountText(bytes); }

}  // namespace tallyra::ledgerly
