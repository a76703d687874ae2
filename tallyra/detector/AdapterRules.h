#pragma once
// Choosing an adapter from the adapter list.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tallyra/detector/DetectionMode.h"
#include "tallyra/detector/IpHelper.h"
#include "tallyra/detector/LinkInfo.h"

namespace tallyra::detector {

// Two upper-case hex digits per byte joined by "-"; no bytes give
// "00-00-00-00-00-00".
std::string FormatPhysicalAddress(std::span<const std::uint8_t> address);

// A real address: neither empty nor "0.0.0.0".
bool HasAddress(std::string_view ipAddress);

// An adapter carries the LAN connection when it has an address and that
// address and its gateway share their first three characters.
bool AdapterQualifies(std::string_view ipAddress, std::string_view gatewayAddress);

// The LAN rule over an adapter list (nullptr: the list could not be read).
Verdict LanRule(const std::vector<AdapterInfo>* adapters);

// On a connect found by another rule: the adapter whose first address is
// `ipAddress`; none for an empty or "0.0.0.0" address. The dial-up rule has
// named the device already.
LinkUpdate MatchAdapter(const std::vector<AdapterInfo>& adapters, std::string_view ipAddress,
                        DetectionMode mode);

}  // namespace tallyra::detector
