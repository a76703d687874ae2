// Opening the dialog, the field checks and the online state.
#include "tests/native/options/OptionsFixture.h"

namespace tallyra::options {
namespace {

using core::At;

// AutoStartup=0 is stored, yet the machine Run entry below makes the Autostart box show as
// checked.
TEST_F(OptionsTest, OpensWithTheStoredSettingsTheRegistryAndTheLists) {
  PutIni(
      "[Options]\r\nStartupProc=C:\\拨号\\dial.exe\r\nAutoStartup=0\r\nEnabledTimer=0\r\n"
      "HideProc=1\r\nMode=2\r\nServId=1\r\nInterval=30\r\nTimeLimit=80\r\nISP=5\r\n"
      "AutoSyncTime=0\r\nDisPopup=1\r\nMaxEvent=7\r\nMaxUrl=9\r\nAllTime=3725\r\n"
      "HintTime=659\r\n");
  // url.txt is kept in the ANSI code page; the list shows it decoded.
  files.Put(kUrlTxt, codec.ToAnsi("ads\r\n弹窗\r\n").text);
  files.Put(kServersTxt, "a.example\r\nb.example\r\n");
  PutRegistryText(RegistryRoot::CurrentUser, "Software\\Microsoft\\Internet Explorer\\Toolbar",
                  "BackBitmapShell", "C:\\bg.bmp");
  ASSERT_TRUE(registry
                  .OpenKey(RegistryRoot::CurrentUser,
                           "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", true)
                  ->WriteBool("DisableRegistryTools", true));
  PutRegistryText(RegistryRoot::LocalMachine, kMachineRun, "TallyraXP-Horalis",
                  "C:\\Tallyra\\Tallyra.exe");
  Open();

  using enum TextField;
  // HintTime=659 seconds shows as warning lead "10": whole minutes, rounded down. TimeLimit=80
  // shows as 80 hours of allowance.
  EXPECT_EQ(dialog.texts, (std::map<TextField, std::string>{
                              {SaveInterval, "30"},
                              {MaxEvent, "7"},
                              {MaxUrl, "9"},
                              {StartupProgram, "C:\\拨号\\dial.exe"},
                              {BillingDay, "5"},
                              {Allowance, "80"},
                              {UsedTime, "3725"},
                              {WarningLead, "10"},
                              {ToolbarPicture, "C:\\bg.bmp"},
                              {Keyword, ""},
                              {TimeServer, ""},
                              {TrafficLimit, "0"},
                              {TrafficHint, "80,95"},
                              {ProviderFigure, "0"},
                          }));
  using enum CheckBox;
  EXPECT_EQ(dialog.checks, (std::map<CheckBox, bool>{{Autostart, true},
                                                     {Metering, false},
                                                     {SilencePopups, true},
                                                     {HideIcon, true},
                                                     {RegistryLock, true},
                                                     {AutoSyncTime, false},
                                                     {AllowStartupProgram, false},
                                                     {ReceivedOnly, false},
                                                     {HangUpAtLimit, false}}));
  EXPECT_EQ(dialog.connectionType, 2);
  EXPECT_EQ(dialog.keywords, (std::vector<std::string>{"ads", "弹窗"}));
  EXPECT_EQ(dialog.servers, (std::vector<std::string>{"a.example", "b.example"}));
  // ServId=1 checks the second server line.
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{false, true}));
  EXPECT_TRUE(dialog.usedTimeEditable);
  EXPECT_EQ(dialog.page, OptionsPage::Parameters);
  // Every list button starts off, since no text is typed and no line is selected.
  for (OptionsButton button : {OptionsButton::InsertKeyword, OptionsButton::DeleteKeyword,
                               OptionsButton::AddServer, OptionsButton::DeleteServer})
    EXPECT_FALSE(dialog.enabled.at(button));

  // The program runs on the values the dialog shows: one reader serves both.
  const core::ProgramSettings& running = Logic().Loader().Settings();
  // The dialog and the running program read through the same loader, so these must agree.
  EXPECT_EQ(running.mode, dialog.connectionType);
  EXPECT_EQ(std::to_string(running.maxEvent), dialog.texts[MaxEvent]);
  EXPECT_EQ(std::to_string(running.maxUrl), dialog.texts[MaxUrl]);
  EXPECT_EQ(running.hideIcon, dialog.checks[HideIcon]);
  EXPECT_EQ(running.autoSyncTime, dialog.checks[AutoSyncTime]);
  EXPECT_EQ(std::to_string(Logic().Session().SaveInterval()), dialog.texts[SaveInterval]);
  EXPECT_EQ(std::to_string(Logic().Month().AllowanceSeconds() / 3600), dialog.texts[Allowance]);
}

TEST_F(OptionsTest, OpensWithTheDefaultsAndTheDialClientOnACleanMachine) {
  // With no StartupProc stored, the startup program comes from this App Paths key's Path value.
  PutRegistryText(RegistryRoot::LocalMachine,
                  "software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\EnterNet.exe", "Path",
                  "C:\\EnterNet\\");
  Open();
  EXPECT_EQ(dialog.texts[TextField::SaveInterval], "60");
  EXPECT_EQ(dialog.texts[TextField::MaxEvent], "100");
  EXPECT_EQ(dialog.texts[TextField::MaxUrl], "50");
  EXPECT_EQ(dialog.texts[TextField::BillingDay], "21");
  EXPECT_EQ(dialog.texts[TextField::Allowance], "50");
  EXPECT_EQ(dialog.texts[TextField::WarningLead], "5");
  EXPECT_EQ(dialog.texts[TextField::UsedTime], "0");
  EXPECT_EQ(dialog.texts[TextField::StartupProgram], "C:\\EnterNet\\");
  EXPECT_EQ(dialog.texts[TextField::ToolbarPicture], "");
  EXPECT_TRUE(dialog.checks[CheckBox::Metering]);
  EXPECT_TRUE(dialog.checks[CheckBox::AllowStartupProgram]);
  EXPECT_TRUE(dialog.checks[CheckBox::AutoSyncTime]);
  EXPECT_FALSE(dialog.checks[CheckBox::Autostart]);
  EXPECT_FALSE(dialog.checks[CheckBox::RegistryLock]);
  EXPECT_EQ(dialog.connectionType, 0);
  EXPECT_TRUE(dialog.keywords.empty());
  EXPECT_TRUE(dialog.servers.empty());
}

// One invalid entry and the exact warning it must produce.
struct BadField {
  TextField field;
  const char* text;
  const char* message;
};

// Runs the refusal test once for each BadField case below.
class OptionsFieldCheckTest : public OptionsTest, public ::testing::WithParamInterface<BadField> {};

// Nothing is written when any field fails, whichever it is.
TEST_P(OptionsFieldCheckTest, RefusesTheFieldWithItsMessageAndWritesNothing) {
  const BadField bad = GetParam();
  PutIni("[Options]\r\nISP=21\r\n");
  files.Put(kUrlTxt, "ads\r\n");
  Open();
  const std::string iniBefore = *File(kIni);
  const int writesBefore = files.writes;
  // Other valid edits are made first, so the test shows that one bad field holds back the keyword
  // list and the registry too.
  Type(TextField::Keyword, "new");
  presenter.OnInsertKeyword();
  presenter.OnChecked(CheckBox::Autostart, true);
  Type(bad.field, bad.text);

  // Leaving the field already checks it and moves focus back to it.
  presenter.OnFieldLeft(bad.field);
  EXPECT_EQ(dialog.warnings, (std::vector<std::string>{bad.message}));
  EXPECT_EQ(dialog.focus, bad.field);

  dialog.page.reset();
  dialog.focus.reset();
  EXPECT_FALSE(presenter.OnOk());
  EXPECT_EQ(dialog.warnings.back(), bad.message);
  EXPECT_EQ(dialog.focus, bad.field);
  // OK switches to the page that holds the bad field, so the user can see it.
  EXPECT_EQ(dialog.page, PageOf(bad.field));
  EXPECT_EQ(*File(kIni), iniBefore);
  EXPECT_EQ(*File(kUrlTxt), "ads\r\n");
  // The file-write counter proves that nothing was written, not only that the contents match.
  EXPECT_EQ(files.writes, writesBefore);
  EXPECT_FALSE(RegistryHas(RegistryRoot::CurrentUser, kUserRun, "TallyraXP-Horalis"));
}

constexpr const char* kNotWhole = "请重新输入一个整数！";
constexpr const char* kBadDay = "日期输入错误！";

// The cases include empty input, a stray letter, a minus sign, a leading space, values past 32
// bits and billing days outside 1 to 31.
INSTANTIATE_TEST_SUITE_P(Fields, OptionsFieldCheckTest,
                         ::testing::Values(BadField{TextField::SaveInterval, "", kNotWhole},
                                           BadField{TextField::MaxEvent, "12a", kNotWhole},
                                           BadField{TextField::MaxUrl, "-1", kNotWhole},
                                           BadField{TextField::Allowance, " 5", kNotWhole},
                                           BadField{TextField::UsedTime, "2147483648", kNotWhole},
                                           BadField{TextField::SaveInterval, "9999999999",
                                                    kNotWhole},
                                           // Fits 32 bits, but not once stored as seconds.
                                           BadField{TextField::WarningLead, "35791395", kNotWhole},
                                           BadField{TextField::Allowance, "596524", kNotWhole},
                                           BadField{TextField::BillingDay, "x", kNotWhole},
                                           BadField{TextField::BillingDay, "0", kBadDay},
                                           BadField{TextField::BillingDay, "32", kBadDay}));

TEST_F(OptionsTest, LeavingAGoodFieldSaysNothing) {
  Open();
  // Boundary values that must pass: days 1 and 31, 35791394 × 60 = 2147483640, 2^31 - 1 seconds,
  // and 0 URLs.
  for (auto [field, text] :
       {std::pair{TextField::BillingDay, "31"}, std::pair{TextField::BillingDay, "1"},
        std::pair{TextField::WarningLead, "35791394"}, std::pair{TextField::UsedTime, "2147483647"},
        std::pair{TextField::MaxUrl, "0"}}) {
    Type(field, text);
    presenter.OnFieldLeft(field);
  }
  EXPECT_TRUE(dialog.warnings.empty());
  // No bad field means focus is never moved.
  EXPECT_FALSE(dialog.focus);
}

TEST_F(OptionsTest, TheTreeShowsThePageOfTheNodeAndGroupNodesKeepTheCurrentOne) {
  Open();
  const auto tree = OptionsTree();
  // Eleven nodes, with "参数" at index 1; nodes without a page are group headings.
  ASSERT_EQ(tree.size(), 11u);
  EXPECT_EQ(tree[1].text, "参数");
  for (int node = 0; node < static_cast<int>(tree.size()); ++node) {
    // The page is reset before each node, so a group node can be seen leaving it unchanged.
    dialog.page = OptionsPage::TimeServers;
    presenter.OnTreeNodeSelected(node);
    if (tree[node].page)
      EXPECT_EQ(PageCaption(*dialog.page), tree[node].text);
    else
      EXPECT_EQ(dialog.page, OptionsPage::TimeServers) << tree[node].text;
  }
}

TEST_F(OptionsTest, PathButtonsAskWithTheirFilterAndClearEmpties) {
  Open();
  dialog.chosenPath = "D:\\程序\\拨号.exe";
  presenter.OnChooseStartupProgram();
  dialog.chosenPath = "D:\\bg.bmp";
  presenter.OnChooseToolbarPicture();
  // Each chooser records its title and filter joined with a space, as AskOpenPath stores them.
  EXPECT_EQ(dialog.asked,
            (std::vector<std::string>{"选择 应用程序(*.exe)|*.exe", "选择 位图(*.bmp)|*.bmp"}));
  EXPECT_EQ(dialog.texts[TextField::StartupProgram], "D:\\程序\\拨号.exe");
  EXPECT_EQ(dialog.texts[TextField::ToolbarPicture], "D:\\bg.bmp");

  // A cancelled chooser keeps the earlier path.
  dialog.chosenPath.reset();
  presenter.OnChooseStartupProgram();
  EXPECT_EQ(dialog.texts[TextField::StartupProgram], "D:\\程序\\拨号.exe");
  presenter.OnClearStartupProgram();
  presenter.OnClearToolbarPicture();
  // The presenter's form is read directly, so the clear is checked in the model and not only in
  // the view.
  EXPECT_EQ(presenter.Form().Text(TextField::StartupProgram), "");
  EXPECT_EQ(dialog.texts[TextField::ToolbarPicture], "");
}

TEST_F(OptionsTest, TheUsedTimeFieldFollowsTheOnlineStateAndShowsTheMonthAfterASession) {
  clock.Set(At(2024, 3, 10, 9, 30));
  // Stores 600 seconds of used time for the month before the dialog opens.
  StoreTotals(600);
  Open();
  EXPECT_TRUE(dialog.usedTimeEditable);

  Logic().Session().OnConnected(-1);
  presenter.FollowOnlineState();
  EXPECT_FALSE(dialog.usedTimeEditable);
  // A disabled field is not checked when it loses the focus.
  presenter.OnFieldLeft(TextField::UsedTime);
  EXPECT_TRUE(dialog.warnings.empty());

  // 120 one-second meter ticks while online add about two minutes to the session.
  for (int second = 0; second < 120; ++second) {
    clock.AdvanceMs(1000);
    Logic().Session().OnMeterTick();
  }
  Logic().Session().OnDisconnected(-1);
  presenter.FollowOnlineState();
  EXPECT_TRUE(dialog.usedTimeEditable);
  EXPECT_EQ(dialog.texts[TextField::UsedTime], std::to_string(Logic().Month().BaseSeconds()));
  // 600 stored seconds plus at least the 120 ticked: 720 or more.
  EXPECT_GE(Logic().Month().BaseSeconds(), 720);
}

}  // namespace
}  // namespace tallyra::options
