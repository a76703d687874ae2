#pragma once
// The texts that describe the link in use, and a rule's changes to them.

#include <cstdint>
#include <optional>
#include <string>

namespace tallyra {

struct LinkInfo {
  std::string ipAddress;
  std::string adapterDescription;
  std::string adapterAddress;
  std::string connectName;
};

// Fields left empty stay as they are.
struct LinkUpdate {
  std::optional<std::string> ipAddress;
  std::optional<std::string> adapterDescription;
  std::optional<std::string> adapterAddress;
  std::optional<std::string> connectName;
  std::optional<std::uint32_t> adapterIndex;  // the interface whose counters to follow

  void ApplyTo(LinkInfo& link) const;
};

inline void LinkUpdate::ApplyTo(LinkInfo& link) const {
  if (ipAddress) link.ipAddress = *ipAddress;
  if (adapterDescription) link.adapterDescription = *adapterDescription;
  if (adapterAddress) link.adapterAddress = *adapterAddress;
  if (connectName) link.connectName = *connectName;
}

struct Verdict {
  bool online = false;
  LinkUpdate update;
};

}  // namespace tallyra
