#pragma once

#include "tallyra/detector/DetectorState.h"
#include "tallyra/detector/NameResolver.h"

namespace tallyra::detector {

// Looks the host name up and lets `state` adopt the addresses found (see
// DetectorState::AdoptHostAddress); false when the lookup failed or found no
// real address.
bool RefreshHostAddress(NameResolver& resolver, DetectorState& state);

}  // namespace tallyra::detector
