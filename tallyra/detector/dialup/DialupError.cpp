#include "tallyra/detector/dialup/DialupError.h"

namespace tallyra::dialup {

ERASControlError ControlError(const std::string& message) {
  return ERASControlError("(TRASControl) " + message);
}

}  // namespace tallyra::dialup
