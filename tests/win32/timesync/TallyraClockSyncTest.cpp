// End to end: "与时间服务器同步" in the real Tallyra.exe against our SNTP
// server on 127.0.0.1:123 (timeserv.txt names it). Wine's clock call takes
// changes under half a second and refuses larger ones without the host's
// clock ever changing, so both outcomes are seen without touching a clock.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/win32/Wide.h"
#include "tallyra/core/Action.h"
#include "tests/win32/timesync/LoggedOffset.h"
#include "tests/win32/timesync/LoopbackSntpServer.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::timesync {
namespace {

constexpr UINT kSyncTimeCommand = static_cast<UINT>(core::Action::SyncTime);

struct Winsock {
  Winsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Winsock() { WSACleanup(); }
};

// The event log's lines without their date and time, newest last.
std::vector<std::string> EventLines(HWND window) {
  std::vector<std::string> lines;
  for (const auto& line : e2e::ListBoxLines(window)) {
    auto text = tallyra::win32::FromWide(line);
    // "yyyy/M/d H:mm:ss text"
    auto first = text.find(' ');
    auto second = first == std::string::npos ? first : text.find(' ', first + 1);
    lines.push_back(second == std::string::npos ? text : text.substr(second + 1));
  }
  std::reverse(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> SyncLines(double serverAhead) {
  test::LoopbackSntpServer server(test::ServerManner::Correct, serverAhead, 123);
  if (server.Port() == 0) return {"port taken"};
  // The fresh folder's timeserv.txt names 127.0.0.1 and AutoSyncTime is off,
  // so the one exchange is the command's.
  const auto folder = e2e::FreshProgramFolder();
  e2e::TallyraProcess tallyra(folder);
  HWND window = tallyra.MainWindow();
  EXPECT_TRUE(e2e::ShowByHotKey(window));
  // The window's start-up may still be filling the event log after it is
  // shown; the command goes in once the log has been quiet for a second.
  auto seen = EventLines(window);
  auto quietSince = GetTickCount64();
  EXPECT_TRUE(e2e::WaitUntil([&] {
    auto now = EventLines(window);
    if (now != seen) seen = std::move(now), quietSince = GetTickCount64();
    return GetTickCount64() - quietSince >= 1000;
  }));
  PostMessageW(window, WM_COMMAND, kSyncTimeCommand, 0);
  std::vector<std::string> lines;
  EXPECT_TRUE(e2e::WaitUntil([&] {
    lines = EventLines(window);
    return !lines.empty() && lines.back().starts_with("同步时间");
  }));
  EXPECT_EQ(server.Requests(), 1);
  auto start = std::find(lines.begin(), lines.end(), "连接127.0.0.1时间服务器...");
  EXPECT_NE(start, lines.end()) << "no \"连接127.0.0.1时间服务器...\" line";
  return {start, lines.end()};
}

TEST(TallyraClockSync, ServerTellingTheTrueTimeSetsTheClock) {
  Winsock winsock;
  const auto lines = SyncLines(0);
  if (lines == std::vector<std::string>{"port taken"}) GTEST_SKIP() << "127.0.0.1:123 is taken";
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "127.0.0.1已连接");
  EXPECT_EQ(lines[2], "发送同步请求...");
  EXPECT_TRUE(lines[3].starts_with("服务器时间 ")) << lines[3];
  EXPECT_NEAR(test::LoggedOffset(lines[4]), 0, test::kLoadedOffsetTolerance) << lines[4];
  EXPECT_EQ(lines[5], "同步时间成功");
}

TEST(TallyraClockSync, RefusedClockChangeIsToldAndNotCalledSuccess) {
  Winsock winsock;
  const auto lines = SyncLines(-2.5);
  if (lines == std::vector<std::string>{"port taken"}) GTEST_SKIP() << "127.0.0.1:123 is taken";
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NEAR(test::LoggedOffset(lines[4]), 2.5, test::kLoadedOffsetTolerance) << lines[4];
  EXPECT_EQ(lines[5], "同步时间失败: 没有更改系统时间的权限");
}

// The exit while the server has not answered yet: the socket's worker and
// the reply timer are stopped and joined before the hand-off window and
// Winsock go, and the program ends as it does when idle.
TEST(TallyraClockSync, ExitDuringAnExchangeEndsCleanly) {
  Winsock winsock;
  test::LoopbackSntpServer server(test::ServerManner::Late, 0, 123);
  if (server.Port() == 0) GTEST_SKIP() << "127.0.0.1:123 is taken";
  e2e::TallyraProcess tallyra(e2e::FreshProgramFolder());
  HWND window = tallyra.MainWindow();
  ASSERT_TRUE(e2e::ShowByHotKey(window));
  PostMessageW(window, WM_COMMAND, kSyncTimeCommand, 0);
  ASSERT_TRUE(e2e::WaitUntil([&] { return server.Requests() > 0; }));
  PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(core::Action::Exit), 0);
  EXPECT_EQ(tallyra.WaitForExit(), 0u);
}

}  // namespace
}  // namespace tallyra::timesync
