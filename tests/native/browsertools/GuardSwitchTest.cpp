/*
 * Tests GuardSwitchCommands, which flips a switch's check mark and stores its new value as a bool
 * under the program key. It also tests BrowserCloser, which asks first and then ends browser
 * processes. A missing guard file blocks every switch except the sound switch, with a warning and
 * the mark set back. A write the registry refuses is also reported, and the mark is kept. SetUp
 * writes the registry defaults, so every switch starts with a stored value.
 */
#include <gtest/gtest.h>

#include "common/Names.h"
#include "common/fakes/FakeProcessControl.h"
#include "common/fakes/FakeShell.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/fakes/MemoryRegistry.h"
#include "common/posix/GbkCodec.h"
#include "tallyra/browsertools/BrowserCloser.h"
#include "tallyra/browsertools/GuardSwitchCommands.h"
#include "tallyra/core/fakes/RecordingView.h"

namespace tallyra::browsertools {
namespace {

using core::Action;

class GuardSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Put("C:\\Tallyra\\Pagewarden.dll", "MZ");
    store.InitRegistryDefaults();
  }
  // Relies on InitRegistryDefaults having created the program key under LocalMachine.
  std::optional<bool> Stored(std::string_view value) {
    return registry.OpenKey(RegistryRoot::LocalMachine, names::kProgramKey, false)->ReadBool(value);
  }

  fakes::MemoryFileSystem files;
  fakes::InProcessLocks locks;
  GbkCodec codec;
  fakes::MemoryRegistry registry;
  fakes::FakeShell shell;
  // The store and the switches take their ports as one braced bundle, so the fakes they name must
  // be declared above them. The switches get the recording view twice.
  core::SettingsStore store{{files, locks, codec, registry, shell, "C:\\Tallyra\\Tallyra.exe"}};
  core::fakes::RecordingView view;
  core::CheckMarks checks{view};
  GuardSwitchCommands switches{{files, store, checks, view, view}};
};

TEST_F(GuardSwitchTest, EachSwitchFlipsItsMarkAndItsStoredValue) {
  // The mark is first set to the stored value so that one toggle visibly flips both. The second
  // toggle proves it also flips back.
  for (Action action : core::kGuardSwitchActions) {
    const std::string_view value = core::GuardSwitchValue(action);
    const bool before = Stored(value).value();
    checks.Set(action, before);
    switches.Toggle(action);
    EXPECT_EQ(Stored(value), !before) << value;
    EXPECT_EQ(view.checked[action], !before) << value;
    switches.Toggle(action);
    EXPECT_EQ(Stored(value), before) << value;
  }
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(GuardSwitchTest, BlockingUrlsMovesTheToolbarButtonWithTheMark) {
  // The BlockUrls toolbar button goes down and up with its check mark.
  switches.Toggle(Action::BlockUrls);
  EXPECT_TRUE(view.buttonsDown[core::ToolbarButton::BlockUrls]);
  switches.Toggle(Action::BlockUrls);
  EXPECT_FALSE(view.buttonsDown[core::ToolbarButton::BlockUrls]);
}

TEST_F(GuardSwitchTest, WithoutTheGuardOnlyTheSoundSwitchIsStoredAndTheOthersKeepTheirMark) {
  // Without the guard file, toggles other than PlaySound are refused.
  ASSERT_TRUE(files.RemoveFile("C:\\Tallyra\\Pagewarden.dll"));
  switches.Toggle(Action::BlockAds);  // on at first start
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].text, "文件丢失，请重新安装。");
  EXPECT_EQ(view.messages[0].type, core::MessageType::Warning);
  // The stored value keeps its default of true, and the mark is reset to match it.
  EXPECT_EQ(Stored("BlockAd"), true);
  EXPECT_FALSE(checks.Checked(Action::BlockAds));  // set back to what is stored
  switches.Toggle(Action::BlockUrls);
  EXPECT_FALSE(view.buttonsDown[core::ToolbarButton::BlockUrls]);

  // The sound switch is stored even without the guard file. The message count stays at two: one
  // each from BlockAds and BlockUrls, none from PlaySound.
  switches.Toggle(Action::PlaySound);
  EXPECT_EQ(Stored("PlaySound"), true);
  EXPECT_EQ(view.messages.size(), 2u);
}

TEST_F(GuardSwitchTest, ASwitchTheRegistryRefusesIsToldAndKeepsItsMark) {
  // Denying the program key makes the store's write fail.
  registry.Deny(RegistryRoot::LocalMachine, names::kProgramKey);
  switches.Toggle(Action::AdvancedAdBlocking);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].text, "注册表值写入失败：AdvBlockAd");
  EXPECT_FALSE(checks.Checked(Action::AdvancedAdBlocking));
}

// A process matches only when its whole name equals iexplore.exe in any letter case. So 10, 11 and
// 14 are tried, while notiexplore.exe, iexplore.exe.bak and explorer.exe are not.
TEST(BrowserCloserTest, EndsEveryIexploreInAnyCaseAfterAskingAndTellsWhatItCouldNot) {
  fakes::FakeProcessControl processes;
  processes.processes = {{10, "IEXPLORE.EXE"},     {11, "iexplore.exe"}, {12, "notiexplore.exe"},
                         {13, "iexplore.exe.bak"}, {14, "IExplore.exe"}, {15, "explorer.exe"}};
  processes.protectedIds = {14};
  core::fakes::RecordingView view;
  BrowserCloser closer(processes, view);

  // The first CloseAll gets Cancel to its question and ends nothing.
  view.answers = {core::MessageResult::Cancel};
  closer.CloseAll();
  EXPECT_TRUE(processes.attempted.empty());

  closer.CloseAll();
  // Process 14 is protected, so it is tried but not ended, and it is reported in the failure
  // message.
  EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{10, 11}));
  EXPECT_EQ(processes.attempted, (std::vector<std::uint32_t>{10, 11, 14}));
  // Each of the three attempts passes the same exit code.
  EXPECT_EQ(processes.exitCodes, std::vector<std::uint32_t>(3, 0xFFFFFFF7u));
  // Three messages: the cancelled question, the second question and the failure report.
  ASSERT_EQ(view.messages.size(), 3u);
  EXPECT_EQ(view.messages[2].text, "有IE进程未能关闭：\n14：拒绝访问。");

  processes.processes = {{15, "explorer.exe"}};
  view.messages.clear();
  closer.CloseAll();  // no browser: nothing but the question
  // With no browser running, only the question is shown.
  EXPECT_EQ(view.messages.size(), 1u);
}

}  // namespace
}  // namespace tallyra::browsertools
