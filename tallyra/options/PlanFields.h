#pragma once
// The checks of the traffic allowance's page: each field's value, or the
// message that names what the field takes.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tallyra/options/OptionsForm.h"

namespace tallyra::options {

struct PlanNumbers {
  std::int64_t trafficLimitMb = 0;
  // The provider's figure in bytes, only when typed while offline.
  std::optional<std::int64_t> providerBytes;
};

// The message for the page's field when its text cannot be used; nullopt
// when it can, and for any other field.
std::optional<std::string_view> PlanFieldProblem(const OptionsForm& form, TextField field);

// The page's values once every field passed PlanFieldProblem; the provider's
// figure counts only offline and only when changed.
PlanNumbers PlanNumbersOf(const OptionsForm& form, bool online);

}  // namespace tallyra::options
