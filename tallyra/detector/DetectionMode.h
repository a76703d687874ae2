#pragma once

#include <cstdint>

namespace tallyra::detector {

// The rule by which the sampling thread decides that the machine is online.
enum class DetectionMode : std::uint8_t {
  Lan = 0,     // an adapter whose address and gateway belong together
  Dialup = 1,  // a connected dial-up entry
  // Both: the probe host resolves.
  Proxy = 2,
  NameLookup = 3,
};

// The host that the name-lookup rule resolves.
inline constexpr char kProbeHost[] = "www.baidu.com";

}  // namespace tallyra::detector
