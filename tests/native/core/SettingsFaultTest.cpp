// Tallyra.ini as a user's machine gets it wrong: numbers out of range, a
// Month nobody can read, a file that cannot be written, and the temporary
// files of saves that were cut off.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {
namespace {

constexpr const char* kMonthEndNotSaved = "本月结帐日期未能保存到Tallyra.ini";
constexpr const char* kTotalsNotSaved = "本月累计未能保存到Tallyra.ini";

class SettingsFaultTest : public WindowLifeTest {
 protected:
  void Create() { Logic().Life().RunCreationSequence(); }
  // Event-log lines of the start-up, without the first one ("...已启动").
  std::vector<std::string> StartLines() const {
    auto texts = EventTexts();
    texts.erase(texts.begin());
    return texts;
  }
  long AlertsShown() const {
    return std::count(view.log.begin(), view.log.end(), "alert popup show");
  }
};

TEST_F(SettingsFaultTest, NumbersOutOfRangeTakeTheirDefaultsWithOneLineEach) {
  files.Put(kIni,
            "[Options]\r\nMonth=2024/3/21\r\nTimeLimit=-5\r\nHintTime=-60\r\n"
            "[Block]\r\nAd=0\r\n");
  Create();
  EXPECT_EQ(Logic().Month().AllowanceSeconds(), 50 * 3600);
  EXPECT_EQ(Logic().Month().WarningLead(), 300);
  EXPECT_EQ(StartLines(),
            (std::vector<std::string>{"Tallyra.ini中的TimeLimit=-5超出范围，改用默认值50",
                                      "Tallyra.ini中的HintTime=-60超出范围，改用默认值300"}));
  // The file keeps what the user wrote; only the options dialog writes them.
  EXPECT_EQ(Option("TimeLimit"), "-5");

  // The largest allowance whose seconds still count: taken as it is.
  ASSERT_TRUE(Ini().WriteInteger("Options", "TimeLimit", 596523));
  ASSERT_TRUE(Ini().WriteInteger("Options", "HintTime", 0));
  window.events.clear();
  Logic().Loader().Reload();
  EXPECT_EQ(Logic().Month().AllowanceSeconds(), 596523 * 3600);
  EXPECT_EQ(Logic().Month().WarningLead(), 0);
  EXPECT_TRUE(EventTexts().empty());
  ASSERT_TRUE(Ini().WriteInteger("Options", "TimeLimit", 596524));
  Logic().Loader().Reload();
  EXPECT_EQ(Logic().Month().AllowanceSeconds(), 50 * 3600);
}

TEST_F(SettingsFaultTest, AMonthThatCannotBeReadIsRewrittenOnceTheEndIsComputed) {
  Create();
  for (const char* stored : {"garbage", "2024/13/45", "2099/1/1"}) {
    SCOPED_TRACE(stored);
    files.Put(kIni, std::string("[Options]\r\nMonth=") + stored + "\r\n");
    window.events.clear();
    Logic().Loader().Reload();
    EXPECT_EQ(Logic().Month().MonthEnd(), At(2024, 3, 21));
    EXPECT_EQ(Option("Month"), "2024/3/21");
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{std::string("Tallyra.ini中的Month=") +
                                                      stored + "无法识别，已改为2024/3/21"}));
    window.events.clear();
    Logic().Loader().Reload();
    EXPECT_TRUE(EventTexts().empty());
  }
}

// Read-only, or a folder where the file should be: the program starts and
// meters with what it has, and says once, visibly, that nothing is saved.
TEST_F(SettingsFaultTest, SettingsThatCannotBeSavedAreToldOnceAndMeteringGoesOn) {
  files.failWrites = true;
  Create();
  EXPECT_EQ(window.texts[Popup::Alert], kMonthEndNotSaved);
  EXPECT_TRUE(LoggedInOrder({"create popups", "alert popup show until clicked"}));
  EXPECT_EQ(StartLines(), (std::vector<std::string>{kMonthEndNotSaved}));

  ASSERT_TRUE(files.failWrites);
  Logic().Popups().OnAlertClicked();
  view.log.clear();
  window.events.clear();
  SessionMeter& session = Logic().Session();
  session.OnConnected(-1);
  for (int second = 0; second < 61; ++second) {
    clock.AdvanceMs(1'000);
    session.OnMeterTick();
  }
  session.OnDisconnected(-1);
  EXPECT_EQ(Logic().Month().Seconds(), 120);
  EXPECT_EQ(AlertsShown(), 2);  // the connect and disconnect notices; no second fault
  EXPECT_NE(window.texts[Popup::Alert], kMonthEndNotSaved);
  const auto lines = EventTexts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kTotalsNotSaved), 2);
}

TEST_F(SettingsFaultTest, TemporaryFilesOfCutOffSavesAreRemovedAtStart) {
  const std::string folder = "C:\\Tallyra\\";
  for (const char* name :
       {"Tallyra.ini.4242.17.tmp", "TALLYRA.INI.1.2.TMP", "Tallyra.ini.12.tmp",
        "Tallyra.ini.a.1.tmp", "Ledgerly.ini.1.2.tmp", "Tallyra.ini.1.2.tmp.bak"})
    files.Put(folder + name, "[Options]\r\nAllTime=1");
  files.Put(kIni, "[Options]\r\nAllTime=3725\r\n");
  Create();
  EXPECT_FALSE(files.FileExists(folder + "Tallyra.ini.4242.17.tmp"));
  EXPECT_FALSE(files.FileExists(folder + "TALLYRA.INI.1.2.TMP"));
  for (const char* kept : {"Tallyra.ini.12.tmp", "Tallyra.ini.a.1.tmp", "Ledgerly.ini.1.2.tmp",
                           "Tallyra.ini.1.2.tmp.bak"})
    EXPECT_TRUE(files.FileExists(folder + kept)) << kept;
  EXPECT_EQ(Logic().Month().Seconds(), 3725);
}

}  // namespace
}  // namespace tallyra::core
