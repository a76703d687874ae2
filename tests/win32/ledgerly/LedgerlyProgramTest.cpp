// Ledgerly.exe itself, started in a program folder with an argument as the
// tray program starts it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/win32/Handles.h"
#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "tests/native/ledgerly/FixtureDatabase.h"
#include "tests/win32/ledgerly/LedgerlyProcess.h"
#include "tests/win32/ui/ScreenCapture.h"
#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::ledgerly::win32 {
namespace {

namespace fs = std::filesystem;

// The file is read in binary so that the CRLF line ends are kept for the find below.
std::string ReadFile(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(LedgerlyProgramTest, ShowsTheViewItIsStartedWithAndSavesTheColumnChoiceWhenClosed) {
  testing::FixtureDatabase fixture;
  // 3725 + 1 = 3726 seconds is 1 h 2 min 6 s, and 63 + 1 minutes is 1 h 4 min: the two figures
  // expected in the window.
  fixture.Add({.date = "2004-03-01", .seconds = 3725, .minutes = 63});
  fixture.Add({.date = "2004-03-02", .seconds = 1, .minutes = 1});
  const fs::path folder = tallyra::win32::ToWide(fixture.Folder());
  std::ofstream(folder / L"Tallyra.ini", std::ios::binary) << "[Options]\r\nISP=21\r\n";

  LedgerlyProcess viewer(folder, L"0");
  HWND window = e2e::WaitForTopWindow(viewer.Id(), L"TMainFrm", [](HWND candidate) {
    return e2e::WindowText(candidate) == L"TallyraXP - 上网记录查询器 (所有上网记录)";
  });
  ASSERT_NE(window, nullptr);
  // "按分计时合计" counts 64 minutes, "实际上网合计" 3726 seconds.
  EXPECT_TRUE(e2e::WaitUntil([&] {
    return e2e::DialogText(window).find(L"01:04:00实际上网合计：01:02:06") != std::wstring::npos;
  })) << tallyra::win32::FromWide(e2e::DialogText(window));

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(viewer.WaitForExit(), 0u);
  // The column choice is written to the ini only when the window closes, so the program must exit
  // first.
  EXPECT_NE(ReadFile(folder / L"Tallyra.ini").find("[ColumnOptions]\r\n0=1\r\n"),
            std::string::npos);
}

TEST(LedgerlyProgramTest, TheMonthViewShowsTheUseAgainstTheAllowancesAsTallyraCountsIt) {
  testing::FixtureDatabase fixture;
  fixture.Add({.date = "2004-03-01", .seconds = 60, .minutes = 1});
  const fs::path folder = tallyra::win32::ToWide(fixture.Folder());
  // Tallyra shows "本月流量：1.91MB / 2MB (95%)" for these totals.
  std::ofstream(folder / L"Tallyra.ini", std::ios::binary)
      << "[Options]\r\nISP=21\r\nTimeLimit=50\r\nAllTime=72000\r\nTrafficLimit=2\r\n"
         "TotalIn=1500000\r\nTotalOut=500000\r\n";

  // Argument "2" opens the month view, as its title shows.
  LedgerlyProcess viewer(folder, L"2");
  HWND window = e2e::WaitForTopWindow(viewer.Id(), L"TMainFrm", [](HWND candidate) {
    return e2e::WindowText(candidate) == L"TallyraXP - 上网记录查询器 (本月上网记录)";
  });
  ASSERT_NE(window, nullptr);
  // Taken as seconds, AllTime=72000 is 20 of the 50 hours, the 40% expected. 1500000 + 500000
  // bytes over a 2 MB limit gives the 95%.
  EXPECT_TRUE(e2e::WaitUntil([&] {
    return e2e::DialogText(window).find(L"时间限额 50小时，已用 40%；流量限额 2MB，已用 95%") !=
           std::wstring::npos;
  })) << tallyra::win32::FromWide(e2e::DialogText(window));
  // The screen is saved under this name while the month figures are showing.
  e2e::SaveScreenshot(L"ledgerly-month-plan");

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(viewer.WaitForExit(), 0u);
}

TEST(LedgerlyProgramTest, WithoutADatabaseItSaysSoAndEnds) {
  testing::ProgramFolder program;  // its data folder holds no database
  const fs::path folder = tallyra::win32::ToWide(program.Path());
  std::ofstream(folder / L"Tallyra.ini", std::ios::binary) << "[Options]\r\nISP=21\r\n";

  LedgerlyProcess viewer(folder, L"0");
  // The standard dialog class of a message box; the first one the program shows is taken.
  HWND box = e2e::WaitForTopWindow(viewer.Id(), L"#32770", [](HWND) { return true; });
  ASSERT_NE(box, nullptr);
  std::wstring text;  // the box exists before its text does
  EXPECT_TRUE(e2e::WaitUntil([&] { return !(text = e2e::DialogText(box)).empty(); }));
  EXPECT_EQ(text, L"未发现上网记录数据库！\r\n程序终止运行。");
  // OK dismisses the message, and the program must then end with code 0.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(viewer.WaitForExit(), 0u);
}

TEST(LedgerlyProgramTest, OnADatabaseThatIsNotOneItSaysWhatIsWrongAndWhereAndEnds) {
  testing::ProgramFolder program;
  const fs::path folder = tallyra::win32::ToWide(program.Path());
  // 4096 copies of one byte stand where the database is looked for, a file that exists but cannot
  // be read as one.
  std::ofstream(program.DatabaseFile(), std::ios::binary) << std::string(4096, '\x5A');
  std::ofstream(folder / L"Tallyra.ini", std::ios::binary) << "[Options]\r\nISP=21\r\n";

  LedgerlyProcess viewer(folder, L"0");
  HWND box = e2e::WaitForTopWindow(viewer.Id(), L"#32770", [](HWND) { return true; });
  ASSERT_NE(box, nullptr);
  std::wstring text;
  EXPECT_TRUE(e2e::WaitUntil([&] { return !(text = e2e::DialogText(box)).empty(); }));
  const std::wstring where = (folder / L"data" / L"conn.dat").wstring();
  // The message names the full path of the file that was opened, on a line of its own after the
  // reason.
  EXPECT_TRUE(text.starts_with(L"上网记录数据库已损坏，或不是上网记录数据库，无法读取：\r\n" +
                               where + L"\r\n"))
      << tallyra::win32::FromWide(text);
  // Whatever detail comes between, the message must end with the line saying that the program
  // stops.
  EXPECT_TRUE(text.ends_with(L"\r\n程序终止运行。")) << tallyra::win32::FromWide(text);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(viewer.WaitForExit(), 0u);
}

}  // namespace
}  // namespace tallyra::ledgerly::win32
