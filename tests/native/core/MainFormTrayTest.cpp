#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {
namespace {

TEST_F(WindowLifeTest, HoverShowsNoStatusPopupBeforeTheFirstConnection) {
  Form().OnTrayMouseEnter();
  EXPECT_FALSE(Form().StatusPopupShown());
  EXPECT_TRUE(view.log.empty());
}

TEST_F(WindowLifeTest, HoverShowsTheStatusPopupOncePerHover) {
  window.titles[Popup::Status] = "宽带连接";
  Form().OnTrayMouseEnter();
  Form().OnTrayMouseEnter();
  EXPECT_TRUE(Form().StatusPopupShown());
  Form().OnTrayMouseLeave();
  Form().OnTrayMouseLeave();
  EXPECT_FALSE(Form().StatusPopupShown());
  EXPECT_EQ(view.log, (std::vector<std::string>{"status popup show", "status popup close"}));
}

TEST_F(WindowLifeTest, RightButtonClosesTheStatusPopup) {
  window.titles[Popup::Status] = "宽带连接";
  Form().OnTrayMouseEnter();
  Form().OnTrayRightButtonDown();
  EXPECT_FALSE(Form().StatusPopupShown());
  EXPECT_TRUE(LoggedInOrder({"status popup show", "status popup close"}));
}

TEST_F(WindowLifeTest, HotKeyBringsBackAHiddenIconAndTheWindow) {
  Form().Settings().hideIcon = true;
  Form().HotKey();
  EXPECT_EQ(view.log, (std::vector<std::string>{"tray icon 1", "show window"}));
  view.log.clear();
  Form().Settings().hideIcon = false;
  Form().HotKey();
  EXPECT_EQ(view.log, std::vector<std::string>{"show window"});
}

TEST_F(WindowLifeTest, MinimisingHidesTheIconOnlyWithTheHideFlag) {
  Form().OnMinimized();
  EXPECT_TRUE(view.log.empty());
  Form().Settings().hideIcon = true;
  Form().OnMinimized();
  EXPECT_EQ(view.log, std::vector<std::string>{"tray icon 0"});
}

TEST_F(WindowLifeTest, CheckCommandsToggleTheirEffectWithoutWritingSettings) {
  Form().ToggleTrayIconHidden();
  window.checked = view.checked;
  Form().ToggleTrayIconHidden();
  window.checked = view.checked;
  Form().TogglePopupsSilenced();
  window.checked = view.checked;
  Form().ToggleAlwaysOnTop();
  EXPECT_EQ(
      view.log,
      (std::vector<std::string>{
          "checked 0 1", "tray icon 0", "checked 0 0", "tray icon 1", "checked 1 1", "tray mouse 0",
          "checked " + std::to_string(static_cast<int>(Action::AlwaysOnTop)) + " 1", "on top 1"}));
  EXPECT_FALSE(files.FileExists(kIni));
}

TEST_F(WindowLifeTest, PageCommandPreparesThenShowsThePage) {
  Form().ShowPageRequested(3);
  EXPECT_EQ(view.log, (std::vector<std::string>{"before page 3", "page 3"}));
}

}  // namespace
}  // namespace tallyra::core
