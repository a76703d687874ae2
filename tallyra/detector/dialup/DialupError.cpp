/*
 * Builds the entries' own errors, each carrying a fixed prefix before its message.
 */
#include "tallyra/detector/dialup/DialupError.h"

namespace tallyra::detector::dialup {

DialupError MakeDialupError(const std::string& message) {
  return DialupError("(TRASControl) " + message);
}

}  // namespace tallyra::detector::dialup
