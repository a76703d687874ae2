#pragma once

#include <stdexcept>
#include <string>

namespace tallyra::dialup {

class ERASControlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An error of the control itself: "(TRASControl) " + message.
ERASControlError ControlError(const std::string& message);

}  // namespace tallyra::dialup
