/*
 * Rules that read the adapter list. LanRule picks the first adapter whose address shares its first
 * three characters with its gateway and fills a verdict from it. MatchAdapter finds the adapter
 * holding an address that another rule found. Both format the physical address as dashed hex and
 * trim blanks from the description.
 */
#include "tallyra/detector/AdapterRules.h"

#include <cstdio>

namespace tallyra::detector {
namespace {

constexpr std::string_view kNoAddress = "0.0.0.0";
constexpr std::string_view kBlanks = " \t\r\n";

// A text that is only blanks gives an empty string.
std::string Trimmed(std::string_view text) {
  auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

bool HasAddress(std::string_view ipAddress) {
  return !ipAddress.empty() && ipAddress != kNoAddress;
}

std::string FormatPhysicalAddress(std::span<const std::uint8_t> address) {
  // An empty byte list gives the all-zero six-byte text instead of an empty string.
  if (address.empty()) return "00-00-00-00-00-00";
  std::string text;
  text.reserve(address.size() * 3);
  for (std::uint8_t byte : address) {
    char hex[4];
    // Two hex digits plus the terminator fit in four chars; bytes {0x0A, 0x1B} give "0A-1B".
    std::snprintf(hex, sizeof hex, "%02X", byte);
    if (!text.empty()) text += '-';
    text += hex;
  }
  return text;
}

bool AdapterQualifies(std::string_view ipAddress, std::string_view gatewayAddress) {
  if (!HasAddress(ipAddress)) return false;
  return ipAddress.substr(0, 3) == gatewayAddress.substr(0, 3);
}

Verdict LanRule(const std::vector<AdapterInfo>* adapters) {
  Verdict verdict;
  // An unreadable list gives the default verdict, with nothing changed.
  if (!adapters) return verdict;
  for (const AdapterInfo& adapter : *adapters) {
    if (!AdapterQualifies(adapter.ipAddress, adapter.gatewayAddress)) continue;
    verdict.online = true;
    verdict.update.ipAddress = adapter.ipAddress;
    verdict.update.adapterIndex = adapter.index;
    verdict.update.adapterDescription = Trimmed(adapter.description);
    verdict.update.adapterPhysicalAddress = FormatPhysicalAddress(adapter.physicalAddress);
    // The first qualifying adapter in list order decides; later ones are not examined.
    break;
  }
  return verdict;
}

LinkUpdate MatchAdapter(const std::vector<AdapterInfo>& adapters, std::string_view ipAddress,
                        DetectionMode mode) {
  LinkUpdate update;
  // Every adapter without a connection shares these texts.
  if (!HasAddress(ipAddress)) return update;
  for (const AdapterInfo& adapter : adapters) {
    if (adapter.ipAddress != ipAddress) continue;
    update.adapterIndex = adapter.index;
    update.adapterPhysicalAddress = FormatPhysicalAddress(adapter.physicalAddress);
    // In dial-up mode, the description that DialupRule set to the entry's device name is left as
    // it is.
    if (mode != DetectionMode::Dialup) update.adapterDescription = Trimmed(adapter.description);
    break;
  }
  return update;
}

}  // namespace tallyra::detector
