#pragma once

#include <stdexcept>
#include <string>

namespace tallyra::detector::dialup {

class DialupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An error of DialupEntries itself: "(TRASControl) " + message. Errors
// of the system's library and of the connection search carry no prefix.
DialupError MakeDialupError(const std::string& message);

}  // namespace tallyra::detector::dialup
