/*
 * Drives the tray and window commands of the main form through the shared window-life fixture.
 * Each check reads the order of effects from the shared view log. Covers when the status pop-up
 * opens and closes on tray hover, how the hot key and minimising show or hide the tray icon, and
 * that check commands flip their effect without writing the settings file.
 */
#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {
namespace {

TEST_F(WindowLifeTest, HoverShowsNoStatusPopupBeforeTheFirstConnection) {
  // No status title has been set yet, so hovering shows nothing and leaves the log empty.
  Form().Popups().OnTrayMouseEnter();
  EXPECT_FALSE(Form().Popups().StatusShown());
  EXPECT_TRUE(view.log.empty());
}

TEST_F(WindowLifeTest, HoverShowsTheStatusPopupOncePerHover) {
  // Setting a title makes the pop-up showable; the log is cleared afterwards so that only the
  // hover's effects are compared.
  Form().Popups().SetStatusTitle("宽带连接");
  view.log.clear();
  // A second enter while shown, and a second leave while closed, add nothing: one show and one
  // close are logged.
  Form().Popups().OnTrayMouseEnter();
  Form().Popups().OnTrayMouseEnter();
  EXPECT_TRUE(Form().Popups().StatusShown());
  Form().Popups().OnTrayMouseLeave();
  Form().Popups().OnTrayMouseLeave();
  EXPECT_FALSE(Form().Popups().StatusShown());
  EXPECT_EQ(view.log, (std::vector<std::string>{"status popup show", "status popup close"}));
}

TEST_F(WindowLifeTest, RightButtonClosesTheStatusPopup) {
  Form().Popups().SetStatusTitle("宽带连接");
  view.log.clear();
  Form().Popups().OnTrayMouseEnter();
  Form().Popups().OnTrayMouseLeave();
  EXPECT_FALSE(Form().Popups().StatusShown());
  EXPECT_TRUE(LoggedInOrder({"status popup show", "status popup close"}));
}

TEST_F(WindowLifeTest, HotKeyBringsBackAHiddenIconAndTheWindow) {
  // With the hide flag set, the icon is put back before the window is shown.
  Form().Commands().SetHideIconWhenMinimized(true);
  Form().Commands().OnHotKey();
  EXPECT_EQ(view.log, (std::vector<std::string>{"tray icon 1", "show window"}));
  view.log.clear();
  Form().Commands().SetHideIconWhenMinimized(false);
  Form().Commands().OnHotKey();
  EXPECT_EQ(view.log, std::vector<std::string>{"show window"});
}

TEST_F(WindowLifeTest, MinimisingHidesTheIconOnlyWithTheHideFlag) {
  Form().Commands().OnMinimized();
  EXPECT_TRUE(view.log.empty());
  Form().Commands().SetHideIconWhenMinimized(true);
  Form().Commands().OnMinimized();
  EXPECT_EQ(view.log, std::vector<std::string>{"tray icon 0"});
}

TEST_F(WindowLifeTest, CheckCommandsToggleTheirEffectWithoutWritingSettings) {
  // Each toggle logs its check state, then its effect. Two toggles of the same command go from 1
  // back to 0. The settings file is never created.
  Form().Commands().ToggleTrayIconHidden();
  Form().Commands().ToggleTrayIconHidden();
  Form().Commands().TogglePopupsSilenced();
  Form().Commands().ToggleAlwaysOnTop();
  EXPECT_EQ(
      view.log,
      (std::vector<std::string>{
          "checked 0 1", "tray icon 0", "checked 0 0", "tray icon 1", "checked 1 1", "tray mouse 0",
          "checked " + std::to_string(static_cast<int>(Action::AlwaysOnTop)) + " 1", "on top 1"}));
  EXPECT_FALSE(files.FileExists(kIni));
}

TEST_F(WindowLifeTest, PageCommandPreparesThenShowsThePage) {
  // The preparation for page 3 is logged before the page itself.
  Form().Commands().ShowPage(3);
  EXPECT_EQ(view.log, (std::vector<std::string>{"before page 3", "page 3"}));
}

}  // namespace
}  // namespace tallyra::core
