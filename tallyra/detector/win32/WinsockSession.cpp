#include "tallyra/detector/win32/WinsockSession.h"

#include <winsock2.h>

#include "tallyra/detector/NetTypes.h"

namespace tallyra::win32 {

WinsockSession::WinsockSession() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 0), &data) != 0) throw ENetDetectorError(kWinsockVersionError);
  if (LOBYTE(data.wVersion) != 2) {
    WSACleanup();
    throw ENetDetectorError(kWinsockVersionError);
  }
}

WinsockSession::~WinsockSession() { WSACleanup(); }

}  // namespace tallyra::win32
