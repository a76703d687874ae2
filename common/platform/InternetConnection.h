#pragma once

#include <string>

namespace tallyra {

// What the system knows about the machine's Internet connection.
class InternetConnection {
 public:
  virtual ~InternetConnection() = default;
  // Name of the active Internet connection; empty when there is none or
  // the system cannot tell.
  virtual std::string ActiveConnectionName() const = 0;
};

}  // namespace tallyra
