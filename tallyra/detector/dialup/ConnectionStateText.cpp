/*
 * Maps connection state codes to display text by searching a constant table from the start. A code
 * not in the table gives an empty string.
 */
#include "tallyra/detector/dialup/ConnectionStateText.h"

#include <utility>

namespace tallyra::detector::dialup {

namespace {

// Codes 0–21, 4096–4099, and the three named constants. No code appears twice, so the first match
// is the only match.
constexpr std::pair<std::int32_t, const char*> kTexts[] = {
    {0, "Opening port"},
    {1, "Port opened"},
    {2, "Connecting device"},
    {3, "Device connected"},
    {4, "All devices connected"},
    {5, "Start authenticating"},
    {6, "Authentication: notify"},
    {7, "Authentication: retry"},
    {8, "Authentication: callback"},
    {9, "Authentication: change password"},
    {10, "Authentication: projecting"},
    {11, "Authentication: link speed"},
    {12, "Authentication: acknowledge"},
    {13, "Authentication: reauthenticate"},
    {14, "Authenticated"},
    {15, "Preparing for callback"},
    {16, "Waiting for modem reset"},
    {17, "Waiting for callback"},
    {18, "Projected"},
    {19, "Start authentication"},
    {20, "Callback complete"},
    {21, "Logging on network"},
    {4096, "Interactive"},
    {4097, "Retry Authentication"},
    {4098, "Callback set by caller"},
    {4099, "Password expired"},
    {kRasConnected, "Connected"},
    {kRasDisconnected, "Disconnected"},
    {kRasStateUnknown, "Unknown"},
};

}  // namespace

std::string ConnectionStateText(std::int32_t state) {
  for (const auto& [code, text] : kTexts) {
    if (code == state) return text;
  }
  // Every listed text is non-empty, so an empty result, for example for 22 or 5000, always means
  // the code is not listed.
  return {};
}

}  // namespace tallyra::detector::dialup
