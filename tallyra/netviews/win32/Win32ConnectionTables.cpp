/*
 * Reads the system's TCP connection table for one address family and turns each row into a
 * TcpEndpoint with plain address bytes and host-order ports. The raw table lands in the member
 * buffer_, which is reused from one read to the next. It is then read through the IPv4 or the IPv6
 * row layout, whichever matches the requested family.
 */
#include "tallyra/netviews/win32/Win32ConnectionTables.h"

// clang-format off
#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
// clang-format on

#include <cstring>

#include "tallyra/detector/win32/SizedRead.h"

namespace tallyra::netviews::win32 {
namespace {

// The DWORD keeps the port's two network-order bytes in its low 16 bits, so port 80 arrives as
// 0x5000 on a little-endian machine and ntohs turns it into 80.
std::uint16_t PortOf(DWORD networkOrder) { return ntohs(static_cast<u_short>(networkOrder)); }

// The four bytes are copied in memory order, which is network order, so the first octet comes
// first and the unused trailing bytes stay zero.
IpAddressBytes V4Bytes(DWORD networkOrder) {
  IpAddressBytes bytes{};
  std::memcpy(bytes.data(), &networkOrder, 4);
  return bytes;
}

IpAddressBytes V6Bytes(const UCHAR (&address)[16]) {
  IpAddressBytes bytes{};
  std::memcpy(bytes.data(), address, 16);
  return bytes;
}

}  // namespace

// Rows are cleared first, so a failed read returns false with an empty vector. TRUE asks for the
// table in sorted order. The uint64 buffer gives the casts below 8-byte alignment.
bool Win32ConnectionTables::ReadTcp(IpFamily family, std::vector<TcpEndpoint>& rows) {
  rows.clear();
  const ULONG addressFamily = family == IpFamily::V4 ? AF_INET : AF_INET6;
  DWORD result =
      detector::win32::ReadSized(buffer_, ERROR_INSUFFICIENT_BUFFER, [&](void* data, ULONG* size) {
        return GetExtendedTcpTable(data, size, TRUE, addressFamily, TCP_TABLE_OWNER_PID_ALL, 0);
      });
  if (result != NO_ERROR) return false;

  if (family == IpFamily::V4) {
    const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(buffer_.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
      const MIB_TCPROW_OWNER_PID& row = table->table[i];
      rows.push_back(TcpEndpoint{family, row.dwState, V4Bytes(row.dwLocalAddr),
                                 PortOf(row.dwLocalPort), V4Bytes(row.dwRemoteAddr),
                                 PortOf(row.dwRemotePort)});
    }
  } else {
    const auto* table = reinterpret_cast<const MIB_TCP6TABLE_OWNER_PID*>(buffer_.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
      const MIB_TCP6ROW_OWNER_PID& row = table->table[i];
      rows.push_back(TcpEndpoint{family, row.dwState, V6Bytes(row.ucLocalAddr),
                                 PortOf(row.dwLocalPort), V6Bytes(row.ucRemoteAddr),
                                 PortOf(row.dwRemotePort)});
    }
  }
  return true;
}

}  // namespace tallyra::netviews::win32
