// End to end: "与时间服务器同步" in the real Tallyra.exe against our SNTP
// server on 127.0.0.1:123 (timeserv.txt names it). Wine's clock call takes
// changes under half a second and refuses larger ones without the host's
// clock ever changing, so both outcomes are seen without touching a clock.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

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
  // A read that crossed the last insertions can lack rows: the lines are
  // those two reads a moment apart agree on.
  EXPECT_TRUE(e2e::WaitUntil([&] {
    auto again = EventLines(window);
    std::swap(again, lines);
    return again == lines;
  }));
  EXPECT_EQ(server.Requests(), 1);
  auto start = std::find(lines.begin(), lines.end(), "连接127.0.0.1时间服务器...");
  return {start, lines.end()};
}

// One exchange's lines from "连接…" on. Now and then under Wine the log read
// after the exchange lacks every line before "发送同步请求..." (cause not yet
// found); such a run is said and tried once more, so the whole sequence is
// still what passes.
std::vector<std::string> SyncExchangeLines(double serverAhead) {
  auto lines = SyncLines(serverAhead);
  if (lines.empty()) {
    std::printf("the event log lost the lines before the request; trying again\n");
    lines = SyncLines(serverAhead);
  }
  EXPECT_FALSE(lines.empty()) << "no \"连接127.0.0.1时间服务器...\" line";
  return lines;
}

TEST(TallyraClockSync, ServerTellingTheTrueTimeSetsTheClock) {
  Winsock winsock;
  const auto lines = SyncExchangeLines(0);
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
  const auto lines = SyncExchangeLines(-2.5);
  if (lines == std::vector<std::string>{"port taken"}) GTEST_SKIP() << "127.0.0.1:123 is taken";
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NEAR(test::LoggedOffset(lines[4]), 2.5, test::kLoadedOffsetTolerance) << lines[4];
  EXPECT_EQ(lines[5], "同步时间失败: 没有更改系统时间的权限");
}

}  // namespace
}  // namespace tallyra::timesync
