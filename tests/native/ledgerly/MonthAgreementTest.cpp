// The tray program meters sessions around the billing day and hands each
// record to the records store; the viewer's month view over that database
// must show the month the tray program counted.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/fakes/FakeUiThread.h"
#include "common/fakes/MemoryFileSystem.h"
#include "ledgerly/Viewer.h"
#include "recstash/RecordsStore.h"
#include "tallyra/core/Formatters.h"
#include "tests/native/core/SessionFixture.h"
#include "tests/native/ledgerly/FixtureDatabase.h"
#include "tests/native/ledgerly/RecordingViewerView.h"

namespace tallyra::ledgerly {
namespace {

using tallyra::LocalDateTime;
using tallyra::core::At;

// A month's time and bytes in the text forms of the tray's History lines.
struct MonthFigures {
  std::string time, received, sent;
  friend bool operator==(const MonthFigures&, const MonthFigures&) = default;
  friend std::ostream& operator<<(std::ostream& out, const MonthFigures& m) {
    return out << m.time << "|" << m.received << "|" << m.sent;
  }
};

std::int64_t SecondsOf(const std::string& hhmmss) {
  long long h = 0, m = 0, s = 0;
  EXPECT_EQ(std::sscanf(hhmmss.c_str(), "%lld:%lld:%lld", &h, &m, &s), 3) << hhmmss;
  return (h * 60 + m) * 60 + s;
}

class MonthAgreementTest : public tallyra::core::SessionTest {
 protected:
  // One session of the tray program from `begin`, ticking each minute, its
  // traffic moved just before it ends.
  void Session(LocalDateTime begin, std::uint32_t milliseconds, std::uint64_t in,
               std::uint64_t out) {
    clock.Set(begin);
    Connect();
    TickAfter(0);  // the first tick closes a month that ended while offline
    for (; milliseconds > 60'000; milliseconds -= 60'000) TickAfter(60'000);
    TickAfter(milliseconds);
    detector.Transfer(in, out);
    Disconnect();
  }

  MonthFigures ClosedMonth(const std::string& key) {
    const std::string line = Ini().ReadString("History", key, "");
    const auto bar = line.find('|'), second = line.find('|', bar + 1);
    return {line.substr(0, bar), line.substr(bar + 1, second - bar - 1), line.substr(second + 1)};
  }
  MonthFigures OpenMonth() {
    const tallyra::core::BillingMonth& month = Logic().Month();
    return {tallyra::core::FormatDuration(month.Seconds()),
            tallyra::core::FormatBytes(static_cast<double>(month.BytesIn())),
            tallyra::core::FormatBytes(static_cast<double>(month.BytesOut()))};
  }

  // The viewer started with "2" at `now` over the tray's records.
  TotalsTexts ViewerMonth(LocalDateTime now) {
    tallyra::fakes::FakeClock viewerClock{now};
    tallyra::fakes::MemoryFileSystem viewerFiles;
    viewerFiles.Put(DatabasePath(folder.Path()), "");
    viewerFiles.Put(folder.Path() + "Tallyra.ini", "[Options]\r\nISP=21\r\n");
    tallyra::fakes::FakeRegionalSettings regional;
    testing::RecordingViewerView window;
    tallyra::fakes::FakeUiThread ui;
    Viewer viewer({viewerClock, regional, viewerFiles, locks, codec, ui, window.EndProcess()},
                  folder.Path(), window);
    EXPECT_TRUE(viewer.OpenDatabase() && viewer.Start("2"));
    EXPECT_EQ(window.title, ViewTitle(View::Month));
    return window.totals;
  }
  static MonthFigures FiguresOf(const TotalsTexts& totals) {
    return {tallyra::core::FormatDuration(SecondsOf(totals.billedTime)), totals.received,
            totals.sent};
  }

  testing::ProgramFolder folder;
};

TEST_F(MonthAgreementTest, TheViewersMonthIsTheMonthTheTrayCounted) {
  constexpr std::uint64_t kMB = 1048576, kGB = 1073741824;
  // Billing day 21; the tray's month ends on 21 March.
  Session(At(2024, 3, 11, 10), 61'000, 600, 1152);
  Session(At(2024, 3, 20, 22), 30 * 60'000, 400, 0);
  // Over midnight into the billing day: the part before midnight is recorded
  // with the old month. Its traffic comes after midnight, since the tray
  // counts a crossing session's bytes in the new month only.
  Session(At(2024, 3, 20, 23, 50), 20 * 60'000, 3 * kMB, 1536);
  Session(At(2024, 3, 21, 8), 60 * 60'000, kGB + kGB / 2, 512);
  Session(At(2024, 4, 20, 23), 20 * 60'000 + 30'000, 1024, 1);
  Session(At(2024, 4, 21, 7), 5 * 60'000, 2048, 2048);
  ASSERT_EQ(store.records.size(), 7u);

  for (const tallyra::SessionRecord& record : store.records)
    static_cast<void>(
        tallyra::recstash::AppendRow(folder.DatabaseFile(), "2024-04-21", record, "user"));

  const MonthFigures march = ClosedMonth("2024年03月"), april = ClosedMonth("2024年04月");
  // Plain amounts under 1024 bytes and a half rounded up, in both programs.
  EXPECT_EQ(march, (MonthFigures{"42分钟", "1000byte", "1.13KB"}));
  EXPECT_EQ(april, (MonthFigures{"1小时31分钟", "1.5GB", "2KB"}));
  struct Case {
    LocalDateTime viewedAt;
    MonthFigures tray;
    const char* rows;
  } cases[] = {
      {At(2024, 2, 21), march, "3"},
      {At(2024, 3, 20, 23, 59, 59), march, "3"},
      {At(2024, 3, 21), april, "3"},
      {At(2024, 4, 1, 12), april, "3"},
      {At(2024, 4, 20, 23, 59, 59), april, "3"},
      {At(2024, 4, 21), OpenMonth(), "1"},
  };
  for (const Case& c : cases) {
    const TotalsTexts totals = ViewerMonth(c.viewedAt);
    EXPECT_EQ(FiguresOf(totals), c.tray) << tallyra::IsoDateTime(c.viewedAt);
    EXPECT_EQ(totals.count, c.rows) << tallyra::IsoDateTime(c.viewedAt);
  }
}

}  // namespace
}  // namespace tallyra::ledgerly
