/*
 * Opens one loopback listener per address family and checks that ReadConnectionRows, over the real
 * Win32ConnectionTables, lists each as a listening row with its local address and port.
 */
#include "tallyra/netviews/win32/Win32ConnectionTables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tallyra/netviews/ConnectionRows.h"
#include "tests/win32/netviews/LoopbackListeners.h"

namespace tallyra::netviews {
namespace {

using test::Listener;
using test::Winsock;

TEST(Win32ConnectionTables, ListsLoopbackListenersOfBothFamilies) {
  Winsock winsock;
  Listener v4(AF_INET), v6(AF_INET6);
  // Each listener must have a nonzero port, since rows are matched by it.
  ASSERT_NE(v4.port, 0);
  ASSERT_NE(v6.port, 0);

  win32::Win32ConnectionTables tables;
  std::vector<ConnectionRow> rows = ReadConnectionRows(tables);
  auto listed = [&](const char* address, std::uint16_t port) {
    return std::any_of(rows.begin(), rows.end(), [&](const ConnectionRow& row) {
      return row.texts.localAddress == address && row.texts.localPort == std::to_string(port) &&
             row.texts.state == "监听" && row.texts.remoteAddress == "...";
    });
  };
  // The IPv4 address is expected padded as the rows show it, each octet right-aligned to three
  // places.
  EXPECT_TRUE(listed("127.  0.  0.  1", v4.port));
  EXPECT_TRUE(listed("::1", v6.port));
}

}  // namespace
}  // namespace tallyra::netviews
