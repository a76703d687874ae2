#pragma once
// The texts that describe the link in use, and a rule's changes to them.

#include <cstdint>
#include <optional>
#include <string>

namespace tallyra::detector {

struct LinkInfo {
  std::string ipAddress;
  std::string adapterDescription;
  std::string adapterPhysicalAddress;
  std::string connectedEntryName;
};

// Fields left empty stay as they are.
struct LinkUpdate {
  std::optional<std::string> ipAddress;
  std::optional<std::string> adapterDescription;
  std::optional<std::string> adapterPhysicalAddress;
  std::optional<std::string> connectedEntryName;
  std::optional<std::uint32_t> adapterIndex;  // the interface whose counters to follow

  void ApplyTo(LinkInfo& link) const;
};

inline void LinkUpdate::ApplyTo(LinkInfo& link) const {
  if (ipAddress) link.ipAddress = *ipAddress;
  if (adapterDescription) link.adapterDescription = *adapterDescription;
  if (adapterPhysicalAddress) link.adapterPhysicalAddress = *adapterPhysicalAddress;
  if (connectedEntryName) link.connectedEntryName = *connectedEntryName;
}

struct Verdict {
  bool online = false;
  LinkUpdate update;
};

}  // namespace tallyra::detector
