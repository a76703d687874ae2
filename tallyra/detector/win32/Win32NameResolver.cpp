/*
 * Gives the local host name and the IPv4 addresses of a name through the Winsock ANSI calls,
 * converting names between UTF-8 and the ANSI code page at the boundary.
 */
#include "tallyra/detector/win32/Win32NameResolver.h"

#include <winsock2.h>

#include <cstring>

#include "common/win32/AnsiCodec.h"

namespace tallyra::detector::win32 {

using ::tallyra::win32::AnsiCodec;

std::optional<std::string> Win32NameResolver::HostName(std::size_t bufferSize) {
  std::string buffer(bufferSize, '\0');
  if (gethostname(buffer.data(), static_cast<int>(buffer.size())) != 0) return std::nullopt;
  buffer.resize(buffer.find('\0'));
  return AnsiCodec().ToUtf8(buffer).text;
}

std::optional<std::vector<std::string>> Win32NameResolver::Lookup(const std::string& name) {
  // The returned record belongs to this thread until its next lookup.
  const hostent* host = gethostbyname(AnsiCodec().ToAnsi(name).text.c_str());
  if (!host) return std::nullopt;
  std::vector<std::string> addresses;
  // Only IPv4 results are listed; a record of another family yields an empty list rather than
  // nullopt.
  if (host->h_addrtype == AF_INET) {
    for (char** entry = host->h_addr_list; *entry; ++entry) {
      in_addr address;
      std::memcpy(&address, *entry, sizeof address);
      // inet_ntoa returns a buffer reused by its next call, so each address is copied into a
      // string at once.
      addresses.emplace_back(inet_ntoa(address));
    }
  }
  return addresses;
}

}  // namespace tallyra::detector::win32
