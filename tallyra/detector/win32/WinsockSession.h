#pragma once

namespace tallyra::detector::win32 {

// Winsock 2.0 for the life of the program. Throws NetworkDetectorError
// "Winsock版本错误" when it cannot start.
class WinsockSession {
 public:
  WinsockSession();
  ~WinsockSession();
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
};

}  // namespace tallyra::detector::win32
