/*
 * Starts Winsock 2.0 in the constructor and stops it in the destructor, one WSACleanup per
 * successful construction.
 */
#include "tallyra/detector/win32/WinsockSession.h"

#include <winsock2.h>

#include "tallyra/detector/NetworkDetectorError.h"

namespace tallyra::detector::win32 {

WinsockSession::WinsockSession() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 0), &data) != 0) throw NetworkDetectorError(kWinsockVersionError);
  // Startup succeeded but gave another major version; a throwing constructor runs no destructor,
  // so this cleanup balances the startup.
  if (LOBYTE(data.wVersion) != 2) {
    WSACleanup();
    throw NetworkDetectorError(kWinsockVersionError);
  }
}

WinsockSession::~WinsockSession() { WSACleanup(); }

}  // namespace tallyra::detector::win32
