/*
 * Thin wrappers that give the viewer's totals their text through the shared number-formatting
 * helpers.
 */
#include "ledgerly/TotalsText.h"

#include "common/NumberText.h"

namespace tallyra::ledgerly {

std::string TotalDurationText(std::int64_t seconds) { return ClockDurationText(seconds); }

std::string TotalAmountText(double bytes) { return tallyra::ByteAmountText(bytes); }

}  // namespace tallyra::ledgerly
