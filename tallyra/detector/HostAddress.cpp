/*
 * Reads the host name, looks it up and hands the addresses to the state to adopt; false at the
 * first step that fails.
 */
#include "tallyra/detector/HostAddress.h"

namespace tallyra::detector {
namespace {

constexpr std::size_t kLookupNameBuffer = 64;

}  // namespace

bool RefreshHostAddress(NameResolver& resolver, DetectorState& state) {
  auto name = resolver.HostName(kLookupNameBuffer);
  if (!name) return false;
  auto addresses = resolver.Lookup(*name);
  if (!addresses) return false;
  return state.AdoptHostAddress(std::move(*addresses));
}

}  // namespace tallyra::detector
