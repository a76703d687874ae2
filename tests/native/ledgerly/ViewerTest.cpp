/*
 * Drives Viewer end to end through RecordingViewerView and fake ports: a memory file system
 * holding a database entry and Tallyra.ini, a fixed clock, fake regional settings, and a UI thread
 * that a test pumps until a background export finishes. A Viewer starts in two steps, OpenDatabase
 * and then Start with the command-line argument. The tests check what reaches the view: titles,
 * totals texts, rows, gauges, columns, chart and the ordered events. Many tests build a second
 * Viewer on a fresh view to start clean with other settings. Exports are checked by reading the
 * files back.
 */
#include "ledgerly/Viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeUiThread.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/posix/GbkCodec.h"
#include "ledgerly/TotalsText.h"
#include "tests/native/ledgerly/FixtureDatabase.h"
#include "tests/native/ledgerly/RecordingViewerView.h"
#include "tests/native/ledgerly/SpreadsheetReader.h"

namespace tallyra::ledgerly {
namespace {

using tallyra::LocalDateTime;
using testing::RecordingViewerView;

class ViewerTest : public ::testing::Test {
 protected:
  ViewerTest() {
    // The memory file system needs an entry at the database path, or OpenDatabase reports a
    // missing database. ISP=21 is the billing day, as the tests of day 32 and day 30 show.
    files.Put(DatabasePath(fixture.Folder()), "");
    files.Put(IniPath(), "[Options]\r\nISP=21\r\n");
  }
  std::string IniPath() const { return fixture.Folder() + "Tallyra.ini"; }
  // Start runs only if OpenDatabase succeeded.
  bool StartWith(std::string_view argument) {
    return viewer.OpenDatabase() && viewer.Start(argument);
  }
  ViewerPorts PortsFor(RecordingViewerView& view) {
    // Each view passes its own EndProcess, so "terminate" is logged in that view's events.
    return {clock, regional, files, locks, codec, ui, view.EndProcess()};
  }

  testing::FixtureDatabase fixture;
  // The clock stands half a day after the start of 2004-03-10. This date decides which rows fall
  // in today, this month and this year.
  tallyra::fakes::FakeClock clock{LocalDateTime::FromDate(2004, 3, 10)->AddDays(0.5)};
  // The export test's dates read as the grid shows them with this pattern.
  tallyra::fakes::FakeRegionalSettings regional = [] {
    tallyra::fakes::FakeRegionalSettings settings;
    settings.shortDate = "yyyy-M-d";
    return settings;
  }();
  tallyra::fakes::MemoryFileSystem files;
  tallyra::fakes::InProcessLocks locks;
  tallyra::GbkCodec codec;
  tallyra::fakes::FakeUiThread ui;
  RecordingViewerView window;
  // Declared last, so the ports and window it uses are built before the viewer.
  Viewer viewer{PortsFor(window), fixture.Folder(), window};
};

TEST_F(ViewerTest, StartsWithTheViewTheArgumentNames) {
  fixture.Add({.date = "2004-03-10", .seconds = 3725, .minutes = 63, .received = 1610612736});
  fixture.Add({.date = "2004-01-02"});
  // "" and "0" run the All view, "1" Day, "2" Month and "3" Year. With the clock on 2004-03-10 and
  // billing day 21, the 2004-01-02 row falls outside the day, the month from 2004-02-21 and the
  // year from 2004-01-21, so those views count 1.
  struct Case {
    std::string argument;
    std::string title;
    std::string count;
  } cases[] = {
      {"", "TallyraXP - 上网记录查询器 (所有上网记录)", "2"},
      {"0", "TallyraXP - 上网记录查询器 (所有上网记录)", "2"},
      {"1", "TallyraXP - 上网记录查询器 (今日上网记录)", "1"},
      {"2", "TallyraXP - 上网记录查询器 (本月上网记录)", "1"},
      {"3", "TallyraXP - 上网记录查询器 (今年上网记录)", "1"},
  };
  for (const Case& c : cases) {
    RecordingViewerView fresh;
    Viewer one(PortsFor(fresh), fixture.Folder(), fresh);
    ASSERT_TRUE(one.OpenDatabase() && one.Start(c.argument));
    EXPECT_EQ(fresh.title, c.title) << c.argument;
    EXPECT_EQ(fresh.totals.count, c.count) << c.argument;
    // A start with no error shows only the query buttons being disabled and then enabled again.
    EXPECT_EQ(fresh.events, (std::vector<std::string>{"query off", "query on"}));
  }
}

TEST_F(ViewerTest, ShowsTheTotalsAndResetsTheGauge) {
  fixture.Add(
      {.date = "2004-03-10", .seconds = 3725, .minutes = 63, .received = 1610612736, .sent = 1023});
  fixture.Add({.date = "2004-03-10", .seconds = 1, .minutes = 1, .received = 0, .sent = 1});
  ASSERT_TRUE(StartWith("1"));
  // 3725 + 1 seconds is 01:02:06. 63 + 1 minutes is 01:04:00. 1610612736 bytes is 1.5GB, and 1023
  // + 1 sent bytes is 1KB. The plan text is empty outside the month view.
  EXPECT_EQ(window.totals, (TotalsTexts{"2", "01:02:06", "01:04:00", "1.5GB", "1KB", ""}));
  // The gauge goes back to 0 once the query is done.
  EXPECT_EQ(window.gauge, 0);
  EXPECT_EQ(window.rows, 2);
  EXPECT_EQ(window.pressed, View::Day);
}

TEST_F(ViewerTest, OnlyTheMonthViewShowsTheUseAgainstTheAllowances) {
  files.Put(IniPath(),
            "[Options]\r\nISP=21\r\nTimeLimit=0\r\nTrafficLimit=2\r\nTotalIn=2000000\r\n");
  ASSERT_TRUE(StartWith("2"));
  // With no records added, the use is TotalIn from the settings: 2000000 of 2 × 1048576 bytes is
  // about 95.4%, shown as 95%.
  EXPECT_EQ(window.totals.plan, "流量限额 2MB，已用 95%");
  viewer.RunView(View::Day);
  EXPECT_EQ(window.totals.plan, "");
}

TEST_F(ViewerTest, AnEmptyResultShowsZeros) {
  ASSERT_TRUE(StartWith("0"));
  EXPECT_EQ(window.totals, (TotalsTexts{"0", "00:00:00", "00:00:00", "0byte", "0byte", ""}));
}

TEST_F(ViewerTest, AnotherIntegerRunsNoViewAndANonIntegerIsReported) {
  fixture.Add({"2004-03-10"});
  // 7 is an integer that names no view. Nothing runs, the view gets no events, and the totals keep
  // their "-" placeholders.
  ASSERT_TRUE(StartWith("7"));
  EXPECT_EQ(window.title, kPlainTitle);
  EXPECT_EQ(window.rows, 0);
  EXPECT_TRUE(window.events.empty());
  EXPECT_EQ(window.totals.count, "-");

  RecordingViewerView other;
  Viewer second(PortsFor(other), fixture.Folder(), other);
  // A value that is not an integer is reported with the argument quoted, and the title stays
  // plain.
  ASSERT_TRUE(second.OpenDatabase() && second.Start("x1"));
  EXPECT_EQ(other.events, (std::vector<std::string>{"error 'x1' is not a valid integer value"}));
  EXPECT_EQ(other.title, kPlainTitle);
}

TEST_F(ViewerTest, StartUpSetsTheDateFieldsAndShowsEveryColumnOnAFirstRun) {
  ASSERT_TRUE(StartWith("7"));
  // The date fields start at 15 days before now and at now.
  EXPECT_EQ(window.begin, clock.Now().AddDays(-15));
  EXPECT_EQ(window.end, clock.Now());
  // The settings file has no [ColumnOptions], so every column is shown.
  ColumnVisibility all;
  all.fill(true);
  EXPECT_EQ(window.columns, all);
}

TEST_F(ViewerTest, AMissingDatabaseIsReportedAndEndsTheProgram) {
  // Without the database entry, OpenDatabase shows the error, calls the process end, and still
  // creates the data folder.
  files.Remove(DatabasePath(fixture.Folder()));
  EXPECT_FALSE(viewer.OpenDatabase());
  EXPECT_EQ(window.events, (std::vector<std::string>{"error 未发现上网记录数据库！\r程序终止运行。",
                                                     "terminate"}));
  EXPECT_TRUE(files.DirectoryExists(fixture.Folder() + "data/"));
}

// What is wrong and where, in words the user reads; then the program ends,
// as without a database.
TEST_F(ViewerTest, ADatabaseThatIsNotOneIsReportedWithItsPathAndEndsTheProgram) {
  testing::ProgramFolder damaged;
  // A 4096-byte file of one repeated byte, with no database header, so opening it fails.
  std::ofstream(damaged.DatabaseFile(), std::ios::binary) << std::string(4096, '\x5A');
  const std::string folder = damaged.Path();
  // The memory file system must know the file too, or the missing-database message would appear
  // instead.
  files.Put(DatabasePath(folder), "");
  RecordingViewerView other;
  Viewer second(PortsFor(other), folder, other);
  EXPECT_FALSE(second.OpenDatabase());
  ASSERT_EQ(other.events.size(), 2u);
  const std::string& shown = other.events[0];
  EXPECT_TRUE(shown.starts_with("error 上网记录数据库已损坏，或不是上网记录数据库，无法读取：\r" +
                                DatabasePath(folder) + "\r"))
      << shown;
  EXPECT_TRUE(shown.ends_with("错误信息：file is not a database\r程序终止运行。")) << shown;
  EXPECT_EQ(other.events[1], "terminate");
}

// Damage that only a query reaches is told in the same words.
TEST_F(ViewerTest, DamageFoundByAQueryIsToldInTheSameWords) {
  testing::ProgramFolder damaged;
  {
    tallyra::sqlite::Database db(damaged.DatabaseFile().string(),
                                 tallyra::sqlite::OpenMode::ReadWriteCreate);
    db.Execute(
        "create table conn (ID integer primary key, UseTimeI integer, UseMin integer, "
        "RecByteI real, SentByteI real, Note text)");
    db.Execute(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
        "insert into conn (UseTimeI, Note) select i, hex(randomblob(100)) from n");
  }
  std::filesystem::resize_file(damaged.DatabaseFile(), 3 * 4096);
  const std::string folder = damaged.Path();
  files.Put(DatabasePath(folder), "");
  // This folder needs its own settings file, or Start ends the program before any query runs.
  files.Put(folder + "Tallyra.ini", "[Options]\r\nISP=21\r\n");
  RecordingViewerView other;
  Viewer second(PortsFor(other), folder, other);
  // The damage may stop either the open or the query, so the test only looks for the first error
  // event and its words.
  if (second.OpenDatabase()) second.Start("0");
  const auto shown = std::find_if(other.events.begin(), other.events.end(),
                                  [](const auto& event) { return event.starts_with("error "); });
  ASSERT_NE(shown, other.events.end());
  EXPECT_TRUE(shown->starts_with("error 上网记录数据库已损坏")) << *shown;
}

TEST_F(ViewerTest, AMissingSettingsFileEndsTheProgramSilently) {
  files.Remove(IniPath());
  // With no settings file, Start fails and ends the program with no error shown.
  EXPECT_FALSE(StartWith("0"));
  EXPECT_EQ(window.events, (std::vector<std::string>{"terminate"}));

  files.Put(IniPath(), "");
  RecordingViewerView other;
  Viewer second(PortsFor(other), fixture.Folder(), other);
  ASSERT_TRUE(second.OpenDatabase() && second.Start("7"));
  // A settings file that disappears while the program runs ends it at close, and the file is not
  // written back.
  files.Remove(IniPath());
  second.RequestClose();
  EXPECT_EQ(other.events, (std::vector<std::string>{"terminate"}));
  EXPECT_FALSE(files.FileExists(IniPath()));
}

TEST_F(ViewerTest, ABillingDayOfNoMonthIsReportedAndRunsNoQuery) {
  // A February clock with billing day 32 makes the month view build the date 2004-2-32. The viewer
  // reports it, runs no query, and keeps the plain title.
  clock.Set(*LocalDateTime::FromDate(2004, 2, 10));
  files.Put(IniPath(), "[Options]\r\nISP=32\r\n");
  ASSERT_TRUE(StartWith("2"));
  EXPECT_EQ(window.events, (std::vector<std::string>{"error '2004-2-32' is not a valid date"}));
  EXPECT_EQ(window.title, kPlainTitle);

  // February's last day stands in for the 30th.
  files.Put(IniPath(), "[Options]\r\nISP=30\r\n");
  RecordingViewerView other;
  Viewer second(PortsFor(other), fixture.Folder(), other);
  ASSERT_TRUE(second.OpenDatabase() && second.Start("2"));
  EXPECT_EQ(other.events, (std::vector<std::string>{"query off", "query on"}));
  EXPECT_EQ(other.title, ViewTitle(View::Month));
}

TEST_F(ViewerTest, CancelAbortsOnlyARunningQuery) {
  fixture.AddMany(20000, {"2004-03-10"});
  ASSERT_TRUE(StartWith("7"));
  // An Abort with nothing running is not remembered.
  viewer.Abort();  // nothing runs: no effect on the next query
  viewer.RunView(View::All);
  EXPECT_EQ(window.totals.count, "20000");

  // Runs from ProcessMessages during the Year query. Abort stops that query, and the nested
  // RunView is ignored. Afterwards the rows are cleared, while the title and totals of the All
  // view stay.
  window.duringQuery = [&] {
    viewer.Abort();
    viewer.RunView(View::Day);  // not re-entered
  };
  viewer.RunView(View::Year);
  EXPECT_EQ(window.rows, 0);
  EXPECT_EQ(window.title, ViewTitle(View::All));
  EXPECT_EQ(window.totals.count, "20000");
  EXPECT_EQ(window.events.back(), "query on");
  EXPECT_FALSE(viewer.Running());
}

TEST_F(ViewerTest, ARejectedQueryIsReportedAndLeavesTheTotalsAndTitle) {
  fixture.Add({"2004-03-10"});
  ASSERT_TRUE(StartWith("0"));
  // The table disappears after start, so the next query fails. The error appears between disabling
  // and enabling the query, the rows are cleared, and the previous title and totals stay.
  fixture.Writer().Execute("drop table conn");
  window.events.clear();
  viewer.RunView(View::Day);
  EXPECT_EQ(window.events,
            (std::vector<std::string>{"query off", "error no such table: conn", "query on"}));
  EXPECT_EQ(window.rows, 0);
  EXPECT_EQ(window.title, ViewTitle(View::All));
  EXPECT_EQ(window.totals.count, "1");
}

TEST_F(ViewerTest, TheCustomQueryUsesThePanelFields) {
  fixture.Add({.date = "2004-03-01", .userName = "abc"});
  fixture.Add({.date = "2004-03-01", .userName = "xyz"});
  ASSERT_TRUE(StartWith("7"));
  // The pattern "b" picks "abc" and not "xyz", so the count is 1.
  viewer.RunCustomQuery(
      {"b", "", *LocalDateTime::FromDate(2004, 3, 1), *LocalDateTime::FromDate(2004, 3, 1)});
  EXPECT_EQ(window.title, ViewTitle(View::Custom));
  EXPECT_EQ(window.totals.count, "1");
}

TEST_F(ViewerTest, ColumnChoiceIsReadAtStartAndWrittenAtClose) {
  // Columns 0 and 3 are hidden by the settings; the others, such as 9, default to shown.
  files.Put(IniPath(), "[Options]\r\nISP=21\r\n[ColumnOptions]\r\n0=0\r\n3=0\r\n");
  ASSERT_TRUE(StartWith("7"));
  EXPECT_FALSE(window.columns[0]);
  EXPECT_FALSE(window.columns[3]);
  EXPECT_TRUE(window.columns[9]);

  viewer.SetColumnVisible(9, false);
  viewer.SetColumnVisible(3, true);
  EXPECT_FALSE(window.columns[9]);
  window.events.clear();
  viewer.RequestClose();
  EXPECT_EQ(window.events, (std::vector<std::string>{"close window"}));
  // The keys read at start (0 and 3) keep their place with the new values. The other columns
  // follow in index order, then the chart settings.
  EXPECT_EQ(*files.ReadFile(IniPath()),
            "[Options]\r\nISP=21\r\n[ColumnOptions]\r\n0=0\r\n3=1\r\n1=1\r\n2=1\r\n4=1\r\n5=1\r\n"
            "6=1\r\n7=1\r\n8=1\r\n9=0\r\n10=1\r\n11=1\r\n"
            "\r\n[ChartOptions]\r\nShown=0\r\nMeasure=0\r\n");
}

TEST_F(ViewerTest, ExportWritesTheTitlesAndEveryRecordOfTheResult) {
  fixture.Add({.date = "2004-03-09", .userName = "张三"});
  fixture.Add({.date = "2004-03-10", .userName = "admin", .minutes = 17});
  ASSERT_TRUE(StartWith("7"));
  std::string path = fixture.Folder() + "out.xls";
  // With no result open yet, Export writes nothing.
  viewer.Export(path);  // no result open yet
  EXPECT_FALSE(files.FileExists(path));

  viewer.RunView(View::All);
  // Seven of the twelve columns are hidden, so the workbook holds the five that remain.
  for (std::size_t hidden : {0u, 4u, 5u, 8u, 9u, 10u, 11u}) viewer.SetColumnVisible(hidden, false);
  viewer.Export(path);
  // The export runs on a worker; pumping the fake UI thread lets it finish.
  ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
  ASSERT_TRUE(files.FileExists(path));
  if (!testing::SpreadsheetReader::Available()) GTEST_SKIP() << "LibreOffice is not installed";
  auto sheets = testing::SpreadsheetReader().Sheets(*files.ReadFile(path));
  ASSERT_EQ(sheets.size(), 1u);
  // The rows come newest first, and the dates use the regional pattern yyyy-M-d, as the grid shows
  // them.
  EXPECT_EQ(sheets[0],
            "用户,日期,连接名称,使用时间,分钟\n"
            "admin,2004-3-10,ADSL,00:01:00,17\n"
            "张三,2004-3-9,ADSL,00:01:00,1\n");
  EXPECT_EQ(window.totals.count, "2");
}

TEST_F(ViewerTest, CsvAndJsonExportsHoldTheStoredValuesOfTheVisibleColumns) {
  // The network name holds a comma, quotes and CR LF. In the CSV it is quoted, with the quotes
  // doubled and the line break kept inside the field.
  fixture.Add({.date = "2004-03-09",
               .userName = "张三",
               .netName = "宽带,\"家\"\r\n2",
               .seconds = 3725,
               .minutes = 63,
               .received = 1610612736,
               .sent = 2048});
  fixture.Add({.date = "2004-03-10", .userName = "admin"});
  ASSERT_TRUE(StartWith("7"));
  viewer.RunView(View::All);
  // Hides the received and sent columns, 8 and 9, and shows every other column.
  for (std::size_t column = 0; column < kColumnCount; ++column)
    viewer.SetColumnVisible(column, column != 8 && column != 9);

  // Named without an extension under the dialog's CSV filter.
  window.exportPath = fixture.Folder() + "out";
  window.exportFilter = 2;
  viewer.ExportResult();
  ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
  // The CSV starts with a UTF-8 byte order mark and ends lines with CR LF. It holds stored values,
  // such as ISO dates and raw seconds, rather than the grid's texts.
  EXPECT_EQ(
      files.ReadFile(*window.exportPath),
      "\xEF\xBB\xBF记录号,用户,日期,连接名称,开始时间,结束时间,使用时间,分钟,接收数据量,"
      "发送数据量\r\n"
      "2,admin,2004-03-10,ADSL,2004-03-10 08:30:05,2004-03-10 09:00:00,60,1,0,0\r\n"
      "1,张三,2004-03-09,\"宽带,\"\"家\"\"\r\n2\",2004-03-09 08:30:05,2004-03-09 09:00:00,3725,63,"
      "1610612736,2048\r\n");

  // A typed ".json" wins over the chosen filter.
  window.exportPath = fixture.Folder() + "out.json";
  viewer.ExportResult();
  ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
  // The JSON keys are the database column names, and the name is escaped JSON-style instead of
  // CSV-style.
  std::string json = files.ReadFile(*window.exportPath).value_or("");
  EXPECT_TRUE(json.starts_with(R"({"format": "tallyra-records", "version": 1, "exported": ")"))
      << json;
  EXPECT_NE(
      json.find(
          R"({"name": "UseTimeI", "title": "使用时间"}, {"name": "UseMin", "title": "分钟"})"),
      std::string::npos)
      << json;
  EXPECT_TRUE(json.ends_with(
      R"( "rows": [
  {"ID": 2, "UserName": "admin", "Date": "2004-03-10", "NetName": "ADSL", "BeginTime": "2004-03-10 08:30:05", "EndTime": "2004-03-10 09:00:00", "UseTimeI": 60, "UseMin": 1, "RecByteI": 0, "SentByteI": 0},
  {"ID": 1, "UserName": "张三", "Date": "2004-03-09", "NetName": "宽带,\"家\"\r\n2", "BeginTime": "2004-03-09 08:30:05", "EndTime": "2004-03-09 09:00:00", "UseTimeI": 3725, "UseMin": 63, "RecByteI": 1610612736, "SentByteI": 2048}]}
)")) << json;
}

TEST_F(ViewerTest, ACloseDuringAQueryAbortsItAndClosesAfterIt) {
  fixture.AddMany(20000, {"2004-03-10"});
  ASSERT_TRUE(StartWith("7"));
  // The hook clears itself first, so later ProcessMessages calls do not close again.
  window.duringQuery = [&] {
    window.duringQuery = nullptr;
    viewer.RequestClose();
  };
  viewer.RunView(View::All);
  EXPECT_EQ(window.rows, 0);
  EXPECT_EQ(window.events, (std::vector<std::string>{"query off", "query on", "post close"}));
  EXPECT_EQ(files.ReadFile(IniPath())->find("[ColumnOptions]"), std::string::npos);

  viewer.RequestClose();  // the posted close
  EXPECT_EQ(window.events.back(), "close window");
  EXPECT_NE(files.ReadFile(IniPath())->find("[ColumnOptions]"), std::string::npos);
}

TEST_F(ViewerTest, AColumnChoiceThatCannotBeSavedIsReportedAndTheWindowStillCloses) {
  ASSERT_TRUE(StartWith("7"));
  // When saving fails, the error names the settings file, and the window closes anyway.
  files.failWrites = true;
  viewer.RequestClose();
  EXPECT_EQ(window.events, (std::vector<std::string>{
                               "error Cannot create file \"" + IniPath() + "\".", "close window"}));
}

TEST_F(ViewerTest, ExportAsksForAFileOnlyWithAResultAndReportsAFailedWrite) {
  ASSERT_TRUE(StartWith("7"));
  // No result means no file dialog and no events.
  viewer.ExportResult();
  EXPECT_TRUE(window.events.empty());

  viewer.RunView(View::All);
  window.events.clear();
  // exportPath is unset, so the dialog returns as cancelled and nothing else happens.
  viewer.ExportResult();  // the user cancels
  EXPECT_EQ(window.events, (std::vector<std::string>{"ask export path"}));

  window.exportPath = fixture.Folder() + "out.xls";
  files.failWrites = true;
  window.events.clear();
  // The failed write is reported right after the dialog, before the query buttons or the busy
  // state change.
  viewer.ExportResult();
  EXPECT_EQ(window.events,
            (std::vector<std::string>{"ask export path",
                                      "error Cannot create file \"" + *window.exportPath + "\"."}));

  files.failWrites = false;
  window.events.clear();
  viewer.ExportResult();
  ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
  // A successful export disables the query and marks the window busy around the worker, in that
  // order.
  EXPECT_EQ(window.events, (std::vector<std::string>{"ask export path", "query off", "busy",
                                                     "not busy", "query on"}));
  EXPECT_TRUE(files.FileExists(*window.exportPath));
}

TEST_F(ViewerTest, AnExportRunsBesideTheWindowWithTheGaugeAndACancelOrCloseLeavesNoFile) {
  fixture.AddMany(20000, {"2004-03-10"});
  ASSERT_TRUE(StartWith("0"));
  const std::string path = fixture.Folder() + "out.xls";
  window.gauges.clear();
  viewer.Export(path);
  // Export returns while the worker still runs.
  EXPECT_TRUE(viewer.Exporting());
  // While the export runs, both calls are ignored, so the title stays that of the All view.
  viewer.RunView(View::Day);  // no view runs meanwhile
  viewer.ExportResult();      // nor a second export
  ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
  EXPECT_TRUE(files.FileExists(path));
  EXPECT_EQ(window.title, ViewTitle(View::All));
  // The gauge rises while the export runs and is reset to 0 at the end, so the sort check leaves
  // out the last value.
  ASSERT_GT(window.gauges.size(), 10u);
  EXPECT_TRUE(std::is_sorted(window.gauges.begin(), window.gauges.end() - 1));
  EXPECT_EQ(window.gauges.back(), 0);

  // The worker waits for the gauge at its first step, so the cancel is
  // seen before it could have written everything.
  files.Remove(path);
  for (const std::string& cancelled :
       {path, fixture.Folder() + "out.csv", fixture.Folder() + "out.json"}) {
    window.events.clear();
    // Aborting right after the start stops the export for each format and leaves no file.
    viewer.Export(cancelled);
    viewer.Abort();
    ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
    EXPECT_FALSE(files.FileExists(cancelled));
    EXPECT_EQ(window.events,
              (std::vector<std::string>{"query off", "busy", "not busy", "query on"}));
  }

  viewer.Export(path);
  // A close during the export cancels it, leaves no file, and posts the close for later.
  viewer.RequestClose();
  ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
  EXPECT_FALSE(files.FileExists(path));
  EXPECT_EQ(window.events.back(), "post close");
}

TEST_F(ViewerTest, TheGridsCellsComeFromTheCurrentResult) {
  fixture.Add({.date = "2004-03-09", .userName = "张三"});
  ASSERT_TRUE(StartWith("7"));
  // Before any result, and for rows or columns outside the result, CellText returns an empty
  // string.
  EXPECT_EQ(viewer.CellText(0, 1), "");  // no result yet
  viewer.RunView(View::All);
  EXPECT_EQ(viewer.CellText(0, 1), "张三");
  // The grid shows dates in the regional short pattern.
  EXPECT_EQ(viewer.CellText(0, 2), "2004-3-9");
  EXPECT_EQ(viewer.CellText(1, 1), "");
  EXPECT_EQ(viewer.CellText(-1, 1), "");
  EXPECT_EQ(viewer.CellText(0, kColumnCount), "");
}

}  // namespace
}  // namespace tallyra::ledgerly

namespace tallyra::ledgerly {
namespace {

// The summary's rows against sums of the sessions made here, whether the
// database keeps per-day sums or the viewer sums the rows itself.
TEST_F(ViewerTest, TheMonthSummaryHasOneRowPerBillingMonthNewestFirstSummedFromTheRows) {
  struct Month {
    // Each month covers the half-open range from one 21st to the next.
    std::string first, end, name;  // days [first, end), the grid's month name
    std::int64_t count = 0, seconds = 0, minutes = 0;
    double received = 0, sent = 0;
  };
  std::vector<Month> months = {{"2004-02-21", "2004-03-21", "2004年03月"},
                               {"2004-01-21", "2004-02-21", "2004年02月"},
                               {"2003-12-21", "2004-01-21", "2004年01月"}};
  const char* days[] = {"2003-12-21", "2003-12-31", "2004-01-01", "2004-01-20", "2004-01-21",
                        "2004-02-20", "2004-02-21", "2004-02-29", "2004-03-10"};
  // 7 and 9 have no common factor, so i * 7 % 9 cycles through all nine days. The expected month
  // sums are built here from the same sessions.
  for (int i = 0; i < 40; ++i) {
    testing::Session session{.date = days[i * 7 % std::size(days)],
                             .seconds = 61 + i * 97 % 4000,
                             .minutes = 2 + i % 67,
                             .received = 1048576.0 * (i % 13) + i,
                             .sent = 1024.0 * (i % 5)};
    fixture.Add(session);
    for (Month& m : months) {
      // Zero-padded ISO dates sort as strings, so plain string comparison places each session in
      // at most one month.
      if (session.date < m.first || session.date >= m.end) continue;
      ++m.count;
      m.seconds += session.seconds;
      m.minutes += session.minutes;
      m.received += session.received;
      m.sent += session.sent;
    }
  }
  // The second pass adds the per-day sums and starts the same viewer again. The expected numbers
  // are the same either way.
  for (bool daySums : {false, true}) {
    if (daySums) fixture.AddViewerAids();
    ASSERT_TRUE(StartWith("1"));
    viewer.RunView(View::Summary);
    EXPECT_EQ(window.title, "TallyraXP - 上网记录查询器 (按月汇总)");
    EXPECT_TRUE(window.summaryColumns);
    ASSERT_EQ(window.rows, 3) << daySums;
    for (std::size_t row = 0; row < months.size(); ++row) {
      const Month& m = months[row];
      // The summary's columns are the month name, the count, the minutes shown as a duration, the
      // seconds, the received bytes and the sent bytes.
      std::vector<std::string> expected = {m.name,
                                           std::to_string(m.count),
                                           TotalDurationText(m.minutes * 60),
                                           TotalDurationText(m.seconds),
                                           TotalAmountText(m.received),
                                           TotalAmountText(m.sent)};
      for (std::size_t column = 0; column < expected.size(); ++column)
        EXPECT_EQ(viewer.CellText(static_cast<std::int64_t>(row), column), expected[column])
            << daySums << " row " << row << " column " << column;
    }
    // All 40 sessions fall in the three months, and the totals count them all.
    EXPECT_EQ(window.totals.count, "40");
  }

  // The records' own columns come back with the next view, with a choice
  // made meanwhile.
  viewer.SetColumnVisible(9, false);
  EXPECT_TRUE(window.summaryColumns);
  viewer.RunView(View::All);
  EXPECT_FALSE(window.summaryColumns);
  EXPECT_FALSE(window.columns[9]);
  EXPECT_EQ(window.rows, 40);
}

TEST_F(ViewerTest, TheMonthSummaryExportsLikeAnyViewAndNeedsAValidBillingDay) {
  fixture.Add({.date = "2004-03-10", .seconds = 3725, .minutes = 63, .received = 1610612736});
  fixture.Add({.date = "2004-01-02", .sent = 2048});
  ASSERT_TRUE(StartWith("7"));
  viewer.RunView(View::Summary);
  viewer.Export(fixture.Folder() + "months.csv");
  ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
  // 2004-03-10 lies in the month from 2004-02-21, and 2004-01-02 in the one from 2003-12-21. A
  // month with no records still gets a row of zeros. Values are stored numbers, not texts.
  EXPECT_EQ(files.ReadFile(fixture.Folder() + "months.csv"),
            "\xEF\xBB\xBF结帐月,上网次数,按分计时,实际上网时长,接收,发送\r\n"
            "2004-03,1,63,3725,1610612736,0\r\n"
            "2004-02,0,0,0,0,0\r\n"
            "2004-01,1,1,60,0,2048\r\n");
  viewer.Export(fixture.Folder() + "months.json");
  ASSERT_TRUE(ui.PumpUntil([&] { return !viewer.Exporting(); }));
  std::string json = files.ReadFile(fixture.Folder() + "months.json").value_or("");
  EXPECT_NE(json.find(R"({"Month": "2004-03", "Rows": 1, "UseMin": 63, "UseTimeI": 3725, )"
                      R"("RecByteI": 1610612736, "SentByteI": 0})"),
            std::string::npos)
      << json;

  // "x" is not an integer, and 0 and 32 cannot be a day. Each case reports an error that starts
  // with the bad value quoted, and shows no rows.
  for (std::string bad : {"x", "0", "32"}) {
    files.Put(IniPath(), "[Options]\r\nISP=" + bad + "\r\n");
    RecordingViewerView fresh;
    Viewer other(PortsFor(fresh), fixture.Folder(), fresh);
    ASSERT_TRUE(other.OpenDatabase() && other.Start("7"));
    other.RunView(View::Summary);
    ASSERT_FALSE(fresh.events.empty());
    EXPECT_TRUE(fresh.events.back().starts_with("error '" + bad + "'")) << fresh.events.back();
    EXPECT_EQ(fresh.rows, 0);
  }
}

}  // namespace
}  // namespace tallyra::ledgerly

namespace tallyra::ledgerly {
namespace {

TEST_F(ViewerTest, TheChartFollowsTheViewAndItsChoiceIsRememberedAtClose) {
  fixture.Add({.date = "2004-03-01", .seconds = 600, .received = 5000, .sent = 100});
  fixture.Add({.date = "2003-12-02", .seconds = 60});
  files.Put(IniPath(), "[Options]\r\nISP=21\r\nTimeLimit=50\r\n[ChartOptions]\r\nShown=1\r\n");
  ASSERT_TRUE(StartWith("2"));  // this billing month: 21 February to 20 March, by day
  EXPECT_TRUE(window.chartChoice.shown);
  // 2004 is a leap year, so 21 February to 20 March is 9 + 20 = 29 days. Bar 9 is 2004-03-01.
  EXPECT_EQ(window.chart.bars.size(), 29u);
  EXPECT_FALSE(window.chart.months);
  EXPECT_EQ(window.chart.bars[9].sums.seconds, 600);

  viewer.RunView(View::All);  // December to March: by billing month, with the allowance
  EXPECT_TRUE(window.chart.months);
  // 2003-12-02 lies in the billing month from 2003-11-21, and 2004-03-01 in the one from
  // 2004-02-21, which makes four months.
  EXPECT_EQ(window.chart.bars.size(), 4u);
  // TimeLimit=50 hours becomes an allowance of 50 × 3600 seconds.
  EXPECT_EQ(window.chart.allowance, 50.0 * 3600);

  viewer.SetChartMeasure(ChartMeasure::Traffic);  // no TrafficLimit: no line
  EXPECT_EQ(window.chart.measure, ChartMeasure::Traffic);
  EXPECT_FALSE(window.chart.allowance);
  viewer.ShowChart(false);
  EXPECT_FALSE(window.chartChoice.shown);
  // Hiding the chart also empties its bars.
  EXPECT_TRUE(window.chart.bars.empty());

  viewer.RequestClose();
  // The close writes the chart choice: hidden, and the traffic measure as 1.
  EXPECT_NE(files.ReadFile(IniPath())->find("[ChartOptions]\r\nShown=0\r\nMeasure=1\r\n"),
            std::string::npos)
      << *files.ReadFile(IniPath());
}

}  // namespace
}  // namespace tallyra::ledgerly
