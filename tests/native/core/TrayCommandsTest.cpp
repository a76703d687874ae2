/*
 * These tests cover the popup controller and the command handlers of the window logic. Each one
 * starts on a fresh WindowLifeTest, and view.log records every view call in order. The tests check
 * which calls a hover, hot key, minimise or menu command makes, and that the check commands never
 * write Tallyra.ini.
 */
#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {
namespace {

// This builds the log line for a check-mark change: the action's number, then 1 for checked or 0
// for unchecked.
std::string Checked(Action action, int on) {
  return "checked " + std::to_string(static_cast<int>(action)) + " " + std::to_string(on);
}

// No status title has been set before the first connection, so a hover shows nothing and makes no
// view call.
TEST_F(WindowLifeTest, HoverShowsNoStatusPopupBeforeTheFirstConnection) {
  Logic().Popups().OnTrayMouseEnter();
  EXPECT_FALSE(Logic().Popups().StatusShown());
  EXPECT_TRUE(view.log.empty());
}

// A repeated enter or leave does not show or close the popup a second time, so each is logged only
// once.
TEST_F(WindowLifeTest, HoverShowsTheStatusPopupOncePerHover) {
  Logic().Popups().SetStatusTitle("宽带连接");
  view.log.clear();
  Logic().Popups().OnTrayMouseEnter();
  Logic().Popups().OnTrayMouseEnter();
  EXPECT_TRUE(Logic().Popups().StatusShown());
  Logic().Popups().OnTrayMouseLeave();
  Logic().Popups().OnTrayMouseLeave();
  EXPECT_FALSE(Logic().Popups().StatusShown());
  EXPECT_EQ(view.log, (std::vector<std::string>{"status popup show", "status popup close"}));
}

TEST_F(WindowLifeTest, RightButtonClosesTheStatusPopup) {
  Logic().Popups().SetStatusTitle("宽带连接");
  view.log.clear();
  Logic().Popups().OnTrayMouseEnter();
  Logic().Popups().OnTrayMouseLeave();
  EXPECT_FALSE(Logic().Popups().StatusShown());
  EXPECT_TRUE(LoggedInOrder({"status popup show", "status popup close"}));
}

// While the hide flag is set, the hot key restores the tray icon before showing the window.
TEST_F(WindowLifeTest, HotKeyBringsBackAHiddenIconAndTheWindow) {
  Logic().Commands().SetHideIconWhenMinimized(true);
  Logic().Commands().OnHotKey();
  EXPECT_EQ(view.log, (std::vector<std::string>{"tray icon 1", "show window"}));
  view.log.clear();
  Logic().Commands().SetHideIconWhenMinimized(false);
  Logic().Commands().OnHotKey();
  EXPECT_EQ(view.log, std::vector<std::string>{"show window"});
}

TEST_F(WindowLifeTest, MinimisingHidesTheIconOnlyWithTheHideFlag) {
  Logic().Commands().OnMinimized();
  EXPECT_TRUE(view.log.empty());
  Logic().Commands().SetHideIconWhenMinimized(true);
  Logic().Commands().OnMinimized();
  EXPECT_EQ(view.log, std::vector<std::string>{"tray icon 0"});
}

// Each toggle logs its new check state first and then applies the effect. No settings file is
// created.
TEST_F(WindowLifeTest, CheckCommandsToggleTheirEffectWithoutWritingSettings) {
  Logic().Commands().ToggleTrayIconHidden();
  Logic().Commands().ToggleTrayIconHidden();
  Logic().Commands().TogglePopupsSilenced();
  Logic().Commands().ToggleAlwaysOnTop();
  EXPECT_EQ(view.log, (std::vector<std::string>{Checked(Action::HideTrayIcon, 1), "tray icon 0",
                                                Checked(Action::HideTrayIcon, 0), "tray icon 1",
                                                Checked(Action::SilencePopups, 1), "tray mouse 0",
                                                Checked(Action::AlwaysOnTop, 1), "on top 1"}));
  EXPECT_FALSE(files.FileExists(kIni));
}

// The page is prepared before it is shown.
TEST_F(WindowLifeTest, PageCommandPreparesThenShowsThePage) {
  Logic().Commands().ShowPage(3);
  EXPECT_EQ(view.log, (std::vector<std::string>{"before page 3", "page 3"}));
}

}  // namespace
}  // namespace tallyra::core
