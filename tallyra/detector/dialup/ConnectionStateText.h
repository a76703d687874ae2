#pragma once

#include <cstdint>
#include <string>

namespace tallyra::detector::dialup {

inline constexpr std::int32_t kRasStateUnknown = -1;
inline constexpr std::int32_t kRasConnected = 8192;
inline constexpr std::int32_t kRasDisconnected = 8193;

// The text of a connection state code; empty for codes without one.
std::string ConnectionStateText(std::int32_t state);

}  // namespace tallyra::detector::dialup
