/*
 * Tests SkinSwitcher. It applies a skin from a file, from the built-in text, or no skin, and
 * paints the result through the window. User commands also store the choice as Options/SkinPath in
 * Tallyra.ini through the settings store. Failures are reported both as a warning message and as
 * an event-log line, while skin warnings go to the log alone. RecordingSkinWindow stands in for
 * the painter, picker, log view and message view at once, and the fixture reads SkinPath back
 * through IniFile on the same fakes. ApplySkin, as used at start, only paints and writes nothing.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/IniFile.h"
#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeShell.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/fakes/MemoryRegistry.h"
#include "common/posix/GbkCodec.h"
#include "tallyra/skins/SkinSwitcher.h"
#include "tests/native/skins/SkinFixtures.h"

namespace tallyra::skins {
namespace {

constexpr const char* kIni = "C:\\Tallyra\\Tallyra.ini";
constexpr const char* kBlueFile = "D:\\皮肤\\blue.ini";

// Records the window's side: what is painted, asked, logged and shown.
class RecordingSkinWindow : public SkinPainter,
                            public SkinFilePicker,
                            public core::EventLogView,
                            public core::MessageView {
 public:
  // Each paint is recorded as "skin <name>" or "plain", in call order.
  void PaintSkin(const Skin& skin) override { painted.push_back("skin " + skin.name); }
  void PaintPlainLook() override { painted.push_back("plain"); }
  // Counts each ask; an empty choice stands for a cancelled dialog.
  std::optional<std::string> AskSkinFile() override {
    ++asked;
    return choice;
  }
  void InsertEventLineAtTop(std::string_view line) override { log.emplace_back(line); }
  // Deletions are ignored, so the recorded log only grows or is cleared.
  void DeleteEventLine(int) override {}
  void ClearEventLines() override { log.clear(); }
  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons,
                                  std::string_view text) override {
    // Every message the switcher shows must be a warning; any other type fails the test.
    EXPECT_EQ(type, core::MessageType::Warning);
    messages.emplace_back(text);
    return core::MessageResult::Ok;
  }

  std::vector<std::string> painted;
  std::vector<std::string> log;
  std::vector<std::string> messages;
  std::optional<std::string> choice;
  int asked = 0;
};

class FixedBuiltInSkin : public BuiltInSkin {
 public:
  std::optional<std::string> Text() const override { return text; }
  std::optional<std::string> text = "[Skin]\nName=内置\n[Window]\nBackground=#FFFFFF\n";
};

class SkinSwitcherTest : public ::testing::Test {
 protected:
  SkinSwitcherTest() {
    files.Put(kBlueFile, testing::kBlueSkin);
    // The event log dates its lines; only their text matters here.
    regional.shortDate = "";
    regional.longTime = "";
  }

  std::string SkinPath() {
    return IniFile(IniPorts{files, locks, codec}, kIni).ReadString("Options", "SkinPath", "<none>");
  }
  // Event-log lines without their date and time.
  std::vector<std::string> LogTexts() const {
    // With both formats empty, each log line keeps only the padding before its text; cutting to
    // the first non-space leaves the text.
    std::vector<std::string> texts;
    for (const std::string& line : window.log)
      texts.push_back(line.substr(line.find_first_not_of(' ')));
    return texts;
  }

  fakes::MemoryFileSystem files;
  fakes::InProcessLocks locks;
  GbkCodec codec;
  fakes::MemoryRegistry registry;
  fakes::FakeShell shell;
  fakes::FakeClock clock;
  fakes::FakeRegionalSettings regional;
  // The store works on the same files, locks and codec that SkinPath reads, so its writes are
  // visible there.
  core::SettingsStore store{
      core::SettingsPorts{files, locks, codec, registry, shell, "C:\\Tallyra\\Tallyra.exe"}};
  RecordingSkinWindow window;
  // The event log writes its lines into the recording window.
  core::EventLog log{clock, regional, window};
  FixedBuiltInSkin builtIn;
  // The one window serves all four view roles.
  SkinSwitcher switcher{SkinSwitcherPorts{store, files, codec, builtIn},
                        SkinSwitcherViews{window, window, log, window}};
};

TEST_F(SkinSwitcherTest, EachCommandWritesSkinPathAtOnceAndRepaints) {
  const struct {
    void (SkinSwitcher::*command)();
    const char* skinPath;
    const char* painted;
  } cases[] = {
      {&SkinSwitcher::LoadSkinFile, kBlueFile, "skin 蓝色"},
      {&SkinSwitcher::LoadBuiltInSkin, "default", "skin 内置"},
      {&SkinSwitcher::ClearSkin, "", "plain"},
  };
  window.choice = kBlueFile;
  // The cases run in order on one switcher, so each command overwrites the SkinPath the one before
  // it wrote.
  for (const auto& c : cases) {
    (switcher.*c.command)();
    EXPECT_EQ(SkinPath(), c.skinPath);
    ASSERT_FALSE(window.painted.empty());
    EXPECT_EQ(window.painted.back(), c.painted);
    // Current holds a skin after both loads and is empty after ClearSkin.
    EXPECT_EQ(switcher.Current().has_value(), std::string(c.painted) != "plain");
  }
  EXPECT_EQ(window.painted.size(), 3u);
  EXPECT_TRUE(window.messages.empty());
  // A successful command shows no message and logs nothing.
  EXPECT_TRUE(window.log.empty());
}

TEST_F(SkinSwitcherTest, ACancelledOpenDialogChangesNothing) {
  ASSERT_TRUE(
      IniFile(IniPorts{files, locks, codec}, kIni).WriteString("Options", "SkinPath", "default"));
  // ApplySkin writes nothing, so the snapshot still holds "default".
  switcher.ApplySkin(core::SkinKind::BuiltIn, "");
  const auto before = files.ReadFile(kIni);
  window.painted.clear();

  window.choice.reset();
  switcher.LoadSkinFile();

  EXPECT_EQ(window.asked, 1);
  // The ini bytes are unchanged after the cancelled dialog.
  EXPECT_EQ(files.ReadFile(kIni), before);
  EXPECT_TRUE(window.painted.empty());
  EXPECT_EQ(switcher.Current()->name, "内置");
}

TEST_F(SkinSwitcherTest, ASkinThatCannotBeReadIsReportedAndTheCurrentLookStays) {
  window.choice = kBlueFile;
  switcher.LoadSkinFile();
  window.painted.clear();

  window.choice = "D:\\皮肤\\gone.ini";
  switcher.LoadSkinFile();

  // SkinPath names the file still, so the next start tries it again.
  EXPECT_EQ(SkinPath(), "D:\\皮肤\\gone.ini");
  EXPECT_TRUE(window.painted.empty());
  EXPECT_EQ(switcher.Current()->name, "蓝色");
  // The same text is both shown and logged.
  const std::string report = "无法读取皮肤文件\"D:\\皮肤\\gone.ini\"，界面保持不变。";
  EXPECT_EQ(window.messages, std::vector<std::string>{report});
  EXPECT_EQ(LogTexts(), std::vector<std::string>{report});
}

TEST_F(SkinSwitcherTest, SkinPathAtStartAppliesTheNamedSkinAndItsWarningsReachTheLog) {
  files.Put("D:\\皮肤\\odd.ini", "[Skin]\nName=怪\n[Lists]\nText=#GGGGGG\n");
  switcher.ApplySkin(core::SkinKind::File, "D:\\皮肤\\odd.ini");

  EXPECT_EQ(window.painted, std::vector<std::string>{"skin 怪"});
  EXPECT_EQ(LogTexts(),
            std::vector<std::string>{
                "皮肤文件\"D:\\皮肤\\odd.ini\"第4行：Text的颜色\"#GGGGGG\"无效，应写作#RRGGBB"});
  // A skin warning reaches the log but shows no message.
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(SkinPath(), "<none>");  // applying a setting writes nothing

  switcher.ApplySkin(core::SkinKind::None, "");
  // Applying None paints the plain look and leaves Current empty.
  EXPECT_EQ(window.painted.back(), "plain");
  EXPECT_FALSE(switcher.Current());
}

TEST_F(SkinSwitcherTest, ASettingThatCannotBeWrittenIsReportedAndTheSkinStillShows) {
  // Every write to the in-memory files fails from here on.
  files.failWrites = true;
  switcher.LoadBuiltInSkin();

  const std::string report = "无法保存皮肤设置：写入\"C:\\Tallyra\\Tallyra.ini\"失败";
  EXPECT_EQ(window.messages, std::vector<std::string>{report});
  EXPECT_EQ(LogTexts(), std::vector<std::string>{report});
  // The skin is painted although its setting could not be saved.
  EXPECT_EQ(window.painted, std::vector<std::string>{"skin 内置"});
}

TEST_F(SkinSwitcherTest, AMissingBuiltInSkinIsReported) {
  builtIn.text.reset();
  switcher.ApplySkin(core::SkinKind::BuiltIn, "");

  // Nothing is painted, so the current look stays.
  EXPECT_EQ(window.messages, std::vector<std::string>{"程序中的默认界面无法读取，界面保持不变。"});
  EXPECT_TRUE(window.painted.empty());
}

TEST_F(SkinSwitcherTest, HighContrastWinsOverTheSkinWhileItIsOn) {
  switcher.LoadBuiltInSkin();
  switcher.SetHighContrast(true);
  window.choice = kBlueFile;
  switcher.LoadSkinFile();  // chosen and remembered, but not drawn yet
  switcher.SetHighContrast(false);

  // Turning high contrast on paints plain. The file loaded while it is on also paints plain, and
  // turning it off paints the remembered blue skin.
  EXPECT_EQ(window.painted, (std::vector<std::string>{"skin 内置", "plain", "plain", "skin 蓝色"}));
  // The skin chosen under high contrast is still written at once.
  EXPECT_EQ(SkinPath(), kBlueFile);
}

}  // namespace
}  // namespace tallyra::skins
