#include "pagewarden/Guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Names.h"
#include "common/fakes/MemoryRegistry.h"
#include "tests/native/pagewarden/FakeBlacklistFile.h"

namespace tallyra::pagewarden {
namespace {

using testing::FakeBlacklistFile;

// Everything the guard does, in order, as one list of words.
struct Recorder : GuardOutlet, BrowserEvent {
  void SendNotice(std::string_view text) override {
    effects.push_back("notice " + std::string(text));
  }
  void Beep() override { effects.push_back("beep"); }
  void SetCancel(bool cancel) override { effects.push_back(cancel ? "cancel" : "allow"); }
  void QuitBrowser() override { effects.push_back("quit"); }
  std::vector<std::string> effects;
};

struct ScriptedInput : InputState {
  std::string ClassNameUnderCursor() override { return className; }
  short AsyncKeyState(Key key) override {
    queried.push_back(key);
    return key == Key::LeftButton ? leftButton : shift;
  }
  std::string className;
  short leftButton = 0;
  short shift = 0;
  std::vector<Key> queried;
};

using Effects = std::vector<std::string>;

using Switch = bool GuardSettings::*;
constexpr Switch kBlockUrl = &GuardSettings::blockUrl;
constexpr Switch kBlockAd = &GuardSettings::blockAd;
constexpr Switch kAdvBlockAd = &GuardSettings::advBlockAd;
constexpr Switch kPlaySound = &GuardSettings::playSound;

class GuardFixture : public ::testing::Test {
 protected:
  // A guard of a program in C:\Tallyra\ with these switches on.
  Guard Make(std::initializer_list<Switch> on) {
    GuardSettings settings;
    settings.installDir = "C:\\Tallyra\\";
    for (auto s : on) settings.*s = true;
    return Guard(settings, file, recorder, input);
  }
  FakeBlacklistFile file;
  Recorder recorder;
  ScriptedInput input;
};

TEST_F(GuardFixture, ABlacklistedAddressIsCancelledClosedAndReportedAsTwoOnly) {
  file.Write("C:\\Tallyra\\url.txt", "ads\r\n");
  for (bool sound : {false, true}) {
    recorder.effects.clear();
    auto guard = sound ? Make({kBlockUrl, kPlaySound}) : Make({kBlockUrl});
    guard.BeforeNavigate("http://ads.example.com/", recorder);
    Effects expected{"cancel", "quit", "notice 2"};
    if (sound) expected.push_back("beep");
    EXPECT_EQ(recorder.effects, expected) << "sound " << sound;
  }
}

TEST_F(GuardFixture, WithBlockingOffOrNoMatchTheAddressIsOnlyReported) {
  file.Write("C:\\Tallyra\\url.txt", "ads\r\n");
  Make({kPlaySound}).BeforeNavigate("http://ads.x/", recorder);
  Make({kBlockUrl, kPlaySound}).BeforeNavigate("http://news.x/", recorder);
  EXPECT_EQ(recorder.effects, (Effects{"notice http://ads.x/", "notice http://news.x/"}));
}

TEST_F(GuardFixture, WithoutAProgramFolderNothingIsBlocked) {
  file.Write("url.txt", "ads\r\n");
  GuardSettings settings;
  settings.blockUrl = true;
  Guard guard(settings, file, recorder, input);
  guard.BeforeNavigate("http://ads.x/", recorder);
  EXPECT_EQ(recorder.effects, (Effects{"notice http://ads.x/"}));
}

TEST_F(GuardFixture, OnlyHttpAddressesAreReportedWithTheirCapitalsKept) {
  struct Case {
    const char* address;
    bool reported;
  };
  for (auto [address, reported] :
       {Case{"http://a.com/", true}, Case{"HTTP://A.com/", true}, Case{"hTtP://a.com/", true},
        Case{"https://a.com/", false}, Case{"ftp://a.com/", false}, Case{"about:blank", false},
        Case{"http:/", false}, Case{"", false}}) {
    recorder.effects.clear();
    Make({}).BeforeNavigate(address, recorder);
    EXPECT_EQ(recorder.effects, reported ? Effects{"notice " + std::string(address)} : Effects{})
        << address;
  }
}

TEST_F(GuardFixture, SmartModeLetsAWindowOpenOnlyForAClickOrShiftOverAPage) {
  struct Case {
    const char* className;
    short leftButton, shift;
    bool opens;
  };
  for (auto c : {Case{"Internet Explorer_Server", -32768, 0, true},
                 Case{"Internet Explorer_Server", 1, 0, true},  // pressed since the last query
                 Case{"Internet Explorer_Server", 0, -32768, true},
                 Case{"Internet Explorer_Server", 0, 0, false},  // a page's own timer
                 Case{"internet explorer_server", -32768, 0, false},
                 Case{"Shell_TrayWnd", -32768, -32768, false}, Case{"", -32768, 0, false}}) {
    recorder.effects.clear();
    input.className = c.className;
    input.leftButton = c.leftButton;
    input.shift = c.shift;
    Make({kAdvBlockAd, kPlaySound}).NewWindow(recorder);
    Effects expected = c.opens ? Effects{"allow"} : Effects{"cancel", "beep", "notice 1"};
    EXPECT_EQ(recorder.effects, expected) << c.className << " " << c.leftButton << " " << c.shift;
  }
}

TEST_F(GuardFixture, ShiftIsAskedOnlyWhenTheLeftButtonIsUp) {
  // Asking a key's state resets its pressed-since bit, so asking for Shift
  // during a click would lose a Shift press for the next window.
  input.className = "Internet Explorer_Server";
  input.leftButton = 1;
  EXPECT_TRUE(UserAskedForWindow(input));
  EXPECT_EQ(input.queried, (std::vector<Key>{Key::LeftButton}));
}

TEST_F(GuardFixture, WithSmartModeOffNewWindowsAreLeftAlone) {
  Make({kBlockAd, kPlaySound}).NewWindow(recorder);
  EXPECT_EQ(recorder.effects, Effects{});
  EXPECT_TRUE(input.queried.empty());
}

TEST_F(GuardFixture, PlainModeClosesAWindowThatHidesItsToolbar) {
  Make({kBlockAd, kPlaySound}).ToolbarChanged(false, recorder);
  EXPECT_EQ(recorder.effects, (Effects{"quit", "notice 1", "beep"}));

  recorder.effects.clear();
  Make({kBlockAd}).ToolbarChanged(true, recorder);
  Make({kAdvBlockAd}).ToolbarChanged(false, recorder);
  EXPECT_EQ(recorder.effects, Effects{});
}

TEST(ReadGuardSettings, ReadsTheProgramKeyAndTakesAnythingElseAsOff) {
  fakes::MemoryRegistry registry;
  EXPECT_EQ(ReadGuardSettings(registry).installDir, "");
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, names::kProgramKey))
      << "reading never creates the key";

  auto key = registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, true);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->WriteString(names::kInstallDirValue, "C:\\Program Files\\Tallyra\\"));
  ASSERT_TRUE(key->WriteBool(names::kBlockUrlValue, true));
  ASSERT_TRUE(key->WriteBool(names::kBlockAdValue, false));
  ASSERT_TRUE(key->WriteString(names::kAdvBlockAdValue, "1"));  // not a DWORD
  ASSERT_TRUE(key->WriteBool(names::kPlaySoundValue, true));
  auto settings = ReadGuardSettings(registry);
  EXPECT_EQ(settings.installDir, "C:\\Program Files\\Tallyra\\");
  EXPECT_TRUE(settings.blockUrl);
  EXPECT_FALSE(settings.blockAd);
  EXPECT_FALSE(settings.advBlockAd);
  EXPECT_TRUE(settings.playSound);
}

}  // namespace
}  // namespace tallyra::pagewarden
