/*
 * Checks the text forms of TCP table rows. A port shows as a name or as a number right-aligned in
 * four places, a state shows as text looked up by its number, and each address byte is
 * right-aligned in three places. Whole rows are built from these parts, and the list builder keeps
 * only the listening and established rows.
 */
#include "tallyra/detector/TcpConnectionRow.h"

#include <gtest/gtest.h>

namespace tallyra::detector {
namespace {

// The remote address defaults to all-zero bytes and the remote port to 0, which is what a
// listening row carries.
TcpRow Row(std::uint32_t state, std::array<std::uint8_t, 4> local, std::uint16_t localPort,
           std::array<std::uint8_t, 4> remote = {}, std::uint16_t remotePort = 0) {
  return TcpRow{state, local, localPort, remote, remotePort};
}

TEST(TcpConnectionRow, PortsShowTheirNameOrFourPlaces) {
  struct Case {
    std::uint16_t port;
    const char* text;
  };
  // Known ports show their name, and short names are padded to four places with a trailing blank.
  // Other ports are right-aligned in four places, and port 0 gets a longer name than the rest.
  for (const Case& c : {Case{80, "HTTP"}, Case{443, " 443"}, Case{54321, "54321"}, Case{8, "   8"},
                        Case{53, "DNS "}, Case{20, "FTP "}, Case{123, "NTP "}, Case{0, "LOOPBACK"},
                        Case{161, "SNMP"}}) {
    EXPECT_EQ(FormatPort(c.port), c.text) << c.port;
  }
}

// The table's size and its count of blank-padded names are fixed here, so adding or renaming an
// entry means updating these numbers.
TEST(TcpConnectionRow, TheWellKnownPortTable) {
  EXPECT_EQ(WellKnownPorts.size(), 29u);
  int endingInBlank = 0;
  for (const auto& row : WellKnownPorts) endingInBlank += row.name.ends_with(' ');
  EXPECT_EQ(endingInBlank, 3);
}

TEST(TcpConnectionRow, StateTexts) {
  EXPECT_EQ(TcpStateText(1), "closed");
  EXPECT_EQ(TcpStateText(2), "监听");
  EXPECT_EQ(TcpStateText(5), "连接");
  EXPECT_EQ(TcpStateText(12), "delete_tcb");
  // Numbers outside 1 to 12 get empty text rather than an error.
  EXPECT_EQ(TcpStateText(0), "");
  EXPECT_EQ(TcpStateText(13), "");
}

TEST(TcpConnectionRow, AddressBytesAreRightAlignedInThreePlaces) {
  EXPECT_EQ(FormatTcpAddress({192, 168, 1, 10}), "192.168.  1. 10");
  EXPECT_EQ(FormatTcpAddress({0, 0, 0, 0}), "  0.  0.  0.  0");
}

TEST(TcpConnectionRow, ListeningRowHasNoRemoteSide) {
  auto status = FormatTcpRow(Row(2, {0, 0, 0, 0}, 80));
  ASSERT_TRUE(status);
  // A listening row shows its whole remote side as "...", both address and port.
  EXPECT_EQ(*status, (TcpConnectionRow{"  0.  0.  0.  0", "HTTP", "...", "...", "监听"}));
}

TEST(TcpConnectionRow, EstablishedRowShowsBothSides) {
  auto status = FormatTcpRow(Row(5, {10, 0, 0, 2}, 50123, {93, 184, 216, 34}, 443));
  ASSERT_TRUE(status);
  EXPECT_EQ(*status,
            (TcpConnectionRow{" 10.  0.  0.  2", "50123", " 93.184.216. 34", " 443", "连接"}));
}

TEST(TcpConnectionRow, ListKeepsOnlyListeningAndEstablishedInTableOrder) {
  // The list starts with a stale row, which proves that BuildConnectionList replaces the contents
  // instead of appending to them.
  std::vector<TcpConnectionRow> list{{"stale", "", "", "", ""}};
  BuildConnectionList({Row(11, {1, 2, 3, 4}, 1), Row(5, {1, 2, 3, 4}, 2, {5, 6, 7, 8}, 3),
                       Row(1, {1, 2, 3, 4}, 4), Row(2, {1, 2, 3, 4}, 5)},
                      list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].localPort, "   2");
  EXPECT_EQ(list[1].localPort, "   5");
}

}  // namespace
}  // namespace tallyra::detector
