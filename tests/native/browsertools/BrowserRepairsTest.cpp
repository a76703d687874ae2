/*
 * Tests the browser repair commands against an in-memory registry and a view that records each
 * message box. Each test creates the keys a command touches, runs the command through
 * BrowserRepairs, then reads the values back through the fixture's helpers and checks the last
 * message. The start-page repair writes into the keys that exist and creates no Main key when it
 * is missing. The emptying commands ask first. The registry lock reports a value it could not
 * write as an error that names it.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/fakes/MemoryRegistry.h"
#include "tallyra/browsertools/BrowserRepairs.h"
#include "tallyra/core/fakes/RecordingView.h"

namespace tallyra::browsertools {
namespace {

using core::MessageResult;
using core::MessageType;
using Root = RegistryRoot;

constexpr char kMain[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kMenuExt[] = "Software\\Microsoft\\Internet Explorer\\MenuExt";
constexpr char kTypedUrls[] = "Software\\Microsoft\\Internet Explorer\\TypedUrls";
constexpr char kRestrictions[] = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
constexpr char kSystemPolicy[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

class BrowserRepairsTest : public ::testing::Test {
 protected:
  fakes::MemoryRegistry registry;
  core::fakes::RecordingView view;
  BrowserRepairs repairs{registry, view};

  // The third argument true creates the key; the reading helpers pass false so that a read never
  // creates one.
  void Make(Root root, std::string_view path) { ASSERT_TRUE(registry.OpenKey(root, path, true)); }
  std::string Text(Root root, std::string_view path, std::string_view name) {
    auto key = registry.OpenKey(root, path, false);
    // "(no key)" keeps a missing key apart from a value that is empty or absent.
    return key ? key->ReadString(name) : "(no key)";
  }
  std::optional<bool> Flag(Root root, std::string_view path, std::string_view name) {
    auto key = registry.OpenKey(root, path, false);
    // nullopt when the key is missing; otherwise whatever ReadBool gives for the value.
    return key ? key->ReadBool(name) : std::nullopt;
  }
  // "" when no box was shown, so a test can see that nothing was said.
  std::string LastMessage() const { return view.messages.empty() ? "" : view.messages.back().text; }
};

TEST_F(BrowserRepairsTest, StartPageWritesWhereItsKeysAreAndReportsSuccessEvenWithoutThem) {
  repairs.RestoreStartPage();
  EXPECT_EQ(LastMessage(), "成功恢复。");
  // With no keys at all the command still reports success and creates no Main key.
  EXPECT_FALSE(registry.KeyExists(Root::CurrentUser, kMain));

  const char run[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  const char panel[] = "Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel";
  for (Root root : {Root::LocalMachine, Root::CurrentUser}) {
    Make(root, kMain);
    Make(root, panel);
    // Puts a value named registry.exe in each Run key, which the command must delete.
    registry.OpenKey(root, run, true)->WriteString("registry.exe", "x");
  }
  // The default user's panel lives under Users, behind the .DEFAULT prefix.
  Make(Root::Users, std::string(".DEFAULT\\") + panel);
  repairs.RestoreStartPage();
  for (Root root : {Root::LocalMachine, Root::CurrentUser}) {
    EXPECT_EQ(Text(root, kMain, "Start Page"), "about:blank");
    EXPECT_FALSE(registry.OpenKey(root, run, false)->ValueExists("registry.exe"));
    for (const char* name : {"Settings", "Links", "SecAddSites"})
      EXPECT_EQ(Flag(root, panel, name), false) << name;
  }
  // Under the default user only homepage is checked, and it is turned off too.
  EXPECT_EQ(Flag(Root::Users, std::string(".DEFAULT\\") + panel, "homepage"), false);
  EXPECT_EQ(view.messages.back().type, MessageType::Information);
}

TEST_F(BrowserRepairsTest, TitleAndRightButtonRestoreWhatTheirCaptionsName) {
  Make(Root::CurrentUser, kMain);
  Make(Root::CurrentUser, kRestrictions);
  registry.OpenKey(Root::CurrentUser, kRestrictions, false)
      ->WriteBool("NoBrowserContextMenu", true);
  repairs.RestoreTitle();
  EXPECT_EQ(Text(Root::CurrentUser, kMain, "Window Title"), "Microsoft Internet Explorer");
  // RestoreTitle leaves the context-menu restriction as it was.
  EXPECT_EQ(Flag(Root::CurrentUser, kRestrictions, "NoBrowserContextMenu"), true);
  repairs.RestoreRightButton();
  EXPECT_EQ(Flag(Root::CurrentUser, kRestrictions, "NoBrowserContextMenu"), false);
  EXPECT_EQ(Flag(Root::CurrentUser, kRestrictions, "NoViewSource"), false);
  // One message per command.
  EXPECT_EQ(view.messages.size(), 2u);
  EXPECT_EQ(LastMessage(), "成功恢复。");
}

TEST_F(BrowserRepairsTest, EmptyingAKeyAsksFirstAndSaysNothingWhenTheKeyIsMissing) {
  struct Case {
    // A pointer to member lets one loop drive both emptying commands, each with its own key and
    // success text.
    void (BrowserRepairs::*command)();
    const char* path;
    const char* done;
  } cases[] = {{&BrowserRepairs::RestoreContextMenu, kMenuExt, "成功恢复。"},
               {&BrowserRepairs::ClearTypedAddresses, kTypedUrls, "删除成功。"}};
  for (const Case& c : cases) {
    view.messages.clear();
    const std::string child = std::string(c.path) + "\\Download with Tool";
    Make(Root::CurrentUser, child);
    // A value beside the child key, so emptying must remove both.
    registry.OpenKey(Root::CurrentUser, c.path, false)->WriteString("url1", "http://a/");

    view.answers = {MessageResult::Cancel};  // No
    (repairs.*c.command)();
    EXPECT_TRUE(registry.KeyExists(Root::CurrentUser, child));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].buttons, core::MessageButtons::YesNo);

    for (int twice = 0; twice < 2; ++twice) {  // the second time the key is there, empty
      (repairs.*c.command)();
      // With no queued answer left the command goes ahead: the child key and the value go, and the
      // key itself stays.
      EXPECT_FALSE(registry.KeyExists(Root::CurrentUser, child));
      EXPECT_TRUE(registry.KeyExists(Root::CurrentUser, c.path));
      EXPECT_EQ(Text(Root::CurrentUser, c.path, "url1"), "");
      EXPECT_EQ(LastMessage(), c.done);
    }
    // Deleting the key itself sets up the missing-key case.
    ASSERT_TRUE(registry.DeleteKeyTree(Root::CurrentUser, c.path));
    view.messages.clear();
    (repairs.*c.command)();
    EXPECT_EQ(view.messages.size(), 1u) << "only the question";
    // The question is still asked, but no key is created and no success text follows.
    EXPECT_FALSE(registry.KeyExists(Root::CurrentUser, c.path));
  }
}

TEST_F(BrowserRepairsTest, RegistryLockFollowsItsCheckMarkAndReportsAKeyItCannotWrite) {
  repairs.SetRegistryLock(true);
  EXPECT_EQ(Flag(Root::CurrentUser, kSystemPolicy, "DisableRegistryTools"), true);
  EXPECT_EQ(LastMessage(), "注册表已锁定！");
  repairs.SetRegistryLock(false);
  EXPECT_EQ(Flag(Root::CurrentUser, kSystemPolicy, "DisableRegistryTools"), false);
  EXPECT_EQ(LastMessage(), "注册表锁定已解除。");
  // Lifting the lock is reported as a warning, not as information.
  EXPECT_EQ(view.messages.back().type, MessageType::Warning);

  // From here the fake refuses writes to the policy key.
  registry.Deny(Root::CurrentUser, kSystemPolicy);
  repairs.SetRegistryLock(true);
  EXPECT_EQ(view.messages.back().type, MessageType::Error);
  EXPECT_EQ(LastMessage(), "注册表值写入失败：DisableRegistryTools");
}

}  // namespace
}  // namespace tallyra::browsertools
