/*
 * Checks Win32IpHelper against the live system tables. It must load, read the adapters and
 * interfaces, read one interface by its index, and list a loopback listener and its connection in
 * the TCP table. The WinsockSession fixture member is built before the helper, since members are
 * constructed in declaration order.
 */
#include "tallyra/detector/win32/Win32IpHelper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tallyra/detector/TcpConnectionRow.h"
#include "tallyra/detector/win32/WinsockSession.h"
#include "tests/win32/detector/LoopbackListener.h"

namespace tallyra::detector {
namespace {

class Win32IpHelperTest : public ::testing::Test {
 protected:
  win32::WinsockSession winsock;
  win32::Win32IpHelper ipHelper;
};

TEST_F(Win32IpHelperTest, LoadsAndReadsTheAdapterAndInterfaceTables) {
  ASSERT_TRUE(ipHelper.Loaded());
  std::vector<AdapterInfo> adapters(3);  // stale rows are replaced
  ASSERT_TRUE(ipHelper.ReadAdapters(adapters));
  for (const AdapterInfo& adapter : adapters) {
    EXPECT_LE(adapter.ipAddress.size(), 15u);
    EXPECT_LE(adapter.physicalAddress.size(), 8u);
  }
  std::vector<InterfaceCounters> interfaces;
  ASSERT_TRUE(ipHelper.ReadInterfaces(interfaces));
  ASSERT_FALSE(interfaces.empty());
  EXPECT_TRUE(interfaces.front().wide);

  // One interface alone, as the table has it; none for an index not in use.
  for (const InterfaceCounters& listed : interfaces) {
    InterfaceCounters row;
    ASSERT_TRUE(ipHelper.ReadInterface(listed.index, row)) << listed.index;
    EXPECT_EQ(row.index, listed.index);
    EXPECT_EQ(row.wide, listed.wide);
    EXPECT_EQ(row.up, listed.up);
    // The single read comes after the table read, so its counter can only be equal or larger.
    EXPECT_GE(row.inOctets, listed.inOctets);
  }
  InterfaceCounters row;
  // An index this high is expected to be unused, so the read returns false.
  EXPECT_FALSE(ipHelper.ReadInterface(0x7FFFFFF0, row));
}

TEST_F(Win32IpHelperTest, TcpTableShowsALoopbackListenerAndItsConnection) {
  test::LoopbackListener listener;
  ASSERT_TRUE(listener.socket);
  auto client = listener.Connect();
  ASSERT_TRUE(client);

  std::vector<TcpRow> rows;
  ASSERT_TRUE(ipHelper.ReadTcpTable(rows));
  std::vector<TcpConnectionRow> list;
  // Raw rows are turned into the same display rows the detector lists.
  BuildConnectionList(rows, list);
  const std::string port = FormatPort(listener.port);
  auto has = [&](const TcpConnectionRow& wanted) {
    return std::find(list.begin(), list.end(), wanted) != list.end();
  };
  // The listener row shows the loopback address with each part padded to three places, and ... for
  // the remote end.
  EXPECT_TRUE(has({"127.  0.  0.  1", port, "...", "...", "监听"}));
  // The client side of the connection has the listener's port as its remote port and the state 连接.
  auto established = std::find_if(list.begin(), list.end(), [&](const TcpConnectionRow& s) {
    return s.remotePort == port && s.state == "连接";
  });
  EXPECT_NE(established, list.end());
}

}  // namespace
}  // namespace tallyra::detector
