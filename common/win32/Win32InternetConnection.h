/*
 * Platform internet connection, answered by the WinINet connected-state query.
 */
#pragma once

#include "common/platform/InternetConnection.h"

namespace tallyra::win32 {

// InternetGetConnectedStateEx.
class Win32InternetConnection : public InternetConnection {
 public:
  std::string ActiveConnectionName() const override;
};

}  // namespace tallyra::win32
