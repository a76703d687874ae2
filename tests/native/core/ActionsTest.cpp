/*
 * Checks that the action table, the menus, the toolbar and the bound handlers agree. Each enabled
 * action must have a handler, and each disabled one must refuse to run. Every action must sit in a
 * place or have a shortcut, except for three listed ones. ComposedBrowserTools wires the browser
 * tools to the fixture's logic so that their own bindings count.
 */
#include <set>

#include "common/fakes/FakeClipboard.h"
#include "common/fakes/FakeLibraries.h"
#include "common/fakes/FakeProcessControl.h"
#include "tallyra/browsertools/BrowserTools.h"
#include "tallyra/core/ActionTable.h"
#include "tallyra/core/MenuLayout.h"
#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {
namespace {

// Walks each entry's items recursively, so commands in nested submenus count too. Only Command
// entries add an action, but their parents are still walked.
void CollectActions(std::span<const MenuEntry> entries, std::set<Action>& into) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Kind::Command) into.insert(entry.action);
    CollectActions(entry.items, into);
  }
}

std::set<Action> PlacedActions() {
  std::set<Action> placed;
  CollectActions(MainMenu(), placed);
  CollectActions(TrayMenu(), placed);
  CollectActions(SystemMenuAdditions(), placed);
  for (const ToolbarEntry& button : ToolbarLayout()) {
    placed.insert(button.action);
    CollectActions(button.dropDown, placed);
  }
  return placed;
}

// The browser tools bound to the fixture's logic, as the program composes them.
struct ComposedBrowserTools {
  // Do-nothing windows that the browser tools need but these tests never open.
  struct NoHistoryWindow final : browsertools::BrowsingHistoryWindow {
    void Run(browsertools::BrowsingHistoryViewer&) override {}
  };
  struct NoFavouritesWindow final : browsertools::FavouritesView {
    bool ManagerOpen() const override { return false; }
    void ShowBusy(bool) override {}
  };
  // Every member passed to tools is declared before it, so each is constructed before tools uses
  // it.
  ComposedBrowserTools(Registry& registry, FileSystem& files, const TextCodec& codec, Shell& shell,
                       MainWindowLogic& logic, fakes::RecordingView& view)
      : tools({registry, files, codec, processes, clipboard, shell, libraries, favourites, nullptr},
              logic, view, view, visited, historyWindow) {}

  browsertools::VisitedAddressList visited;
  tallyra::fakes::FakeProcessControl processes;
  tallyra::fakes::FakeClipboard clipboard;
  NoHistoryWindow historyWindow;
  tallyra::fakes::FakeLibraries libraries;
  NoFavouritesWindow favourites;
  browsertools::BrowserTools tools;
};

TEST_F(WindowLifeTest, EveryLiveActionHasAHandlerAndNoGreyOneRuns) {
  // The components that bind their own commands, as the program composes them.
  ComposedBrowserTools composed(registry, files, codec, shell, Logic(), view);
  for (const ActionInfo& info : ActionTable()) {
    if (info.action == Action::AdBlockingMenu) continue;  // the window opens its menu
    // Bound must equal the table's enabled flag, so an enabled action without a handler fails just
    // as a disabled one with a handler does.
    EXPECT_EQ(Logic().Actions().Bound(info.action), info.enabled) << info.caption;
    if (!info.enabled) {
      EXPECT_FALSE(Logic().Actions().Run(info.action)) << info.caption;
    }
  }
  // Running disabled actions must leave the view untouched.
  EXPECT_TRUE(view.log.empty());
}

TEST_F(WindowLifeTest, SavedBrowsingHistoryHasOneAnsiLinePerAddressOldestFirst) {
  ComposedBrowserTools composed(registry, files, codec, shell, Logic(), view);
  browsertools::BrowserTools& browserTools = composed.tools;
  Logic().Settings().maxUrl = 50;
  // The third address differs from the first only in the case of scheme and host, and the expected
  // file has two lines, so it counts as a repeat of the first.
  for (const char* address : {"http://b/\xD6\xD0", "http://a/", "HTTP://B/\xD6\xD0"})
    browserTools.ReceiveNotice(12, address);
  view.chosenPath = "C:\\history.txt";
  ASSERT_TRUE(Logic().Actions().Run(Action::SaveBrowsingHistory));
  EXPECT_EQ(files.ReadFile("C:\\history.txt"), "http://b/\xD6\xD0\r\nhttp://a/\r\n");
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(WindowLifeTest, EveryActionHasAPlaceOrAKeyAndEveryPlaceAnAction) {
  const std::set<Action> placed = PlacedActions();
  // InfoOf must find every placed action in the table, giving back the record of the action asked
  // for.
  for (Action action : placed) EXPECT_EQ(InfoOf(action).action, action) << int(action);
  // The exit sequence runs from the close request, HangUp is in no menu and
  // "连接(&C)" is a button of the dial-up bar.
  const std::set<Action> unplaced = {Action::StopProgram, Action::HangUp, Action::Connect};
  for (const ActionInfo& info : ActionTable()) {
    const bool reachable = placed.contains(info.action) || !info.shortcut.empty();
    // Reachable and unplaced must differ, so a listed exception that became reachable fails, and
    // so does an unlisted action that is not reachable.
    EXPECT_NE(reachable, unplaced.contains(info.action)) << info.caption;
  }
}

TEST(ActionTableTest, ShortcutsParseAndNoKeyIsBoundTwice) {
  // Keys compare on all five fields, so the same combination under two captions fails the insert.
  std::set<std::tuple<bool, bool, bool, char, int>> keys;
  for (const ActionInfo& info : ActionTable()) {
    if (info.shortcut.empty()) continue;
    auto key = ParseShortcut(info.shortcut);
    ASSERT_TRUE(key) << info.shortcut;
    EXPECT_TRUE(
        keys.insert({key->control, key->alt, key->shift, key->key, key->functionKey}).second)
        << info.shortcut;
  }
}

TEST(ActionTableTest, ParseShortcutReadsModifiersLettersAndFunctionKeys) {
  struct Case {
    std::string_view text;
    std::optional<Shortcut> expected;
  };
  // Modifier names are case-sensitive and need a key after them. F0, F25 and trailing characters
  // after the number are rejected.
  const Case cases[] = {
      {"Ctrl+Alt+L", Shortcut{true, true, false, 'L', 0}},
      {"Ctrl+X", Shortcut{true, false, false, 'X', 0}},
      {"Shift+9", Shortcut{false, false, true, '9', 0}},
      {"F5", Shortcut{false, false, false, 0, 5}},
      {"Alt+F12", Shortcut{false, true, false, 0, 12}},
      {"", std::nullopt},
      {"Ctrl+", std::nullopt},
      {"ctrl+x", std::nullopt},
      {"Hyper+X", std::nullopt},
      {"F0", std::nullopt},
      {"F25", std::nullopt},
      {"F5x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseShortcut(c.text), c.expected) << c.text;
}

TEST_F(WindowLifeTest, LiveActionsReachTheirComponents) {
  struct Case {
    Action action;
    std::string firstLine;
  };
  const Case cases[] = {
      {Action::ShowNetworkState, "before page 1"},
      {Action::ShowMainWindow, "show window"},
      {Action::SyncTime, "sync time"},
      {Action::CheckForUpdate, "check for update"},
      {Action::RefreshConnections, "refresh connections"},
      {Action::AutoRefreshEveryThreeSeconds, "auto refresh 1"},
      {Action::RestartSessionCount, "message 确定复位当前计时器？点击确定将把此次计时清零"},
      {Action::Exit, "close request"},
  };
  // The log is cleared for each case, so front() is the first thing that action did.
  for (const Case& c : cases) {
    view.log.clear();
    EXPECT_TRUE(Logic().Actions().Run(c.action)) << c.firstLine;
    ASSERT_FALSE(view.log.empty()) << c.firstLine;
    EXPECT_EQ(view.log.front(), c.firstLine);
  }
  // This action starts a separate program with the argument "3" instead of touching the view.
  EXPECT_TRUE(Logic().Actions().Run(Action::ViewThisYear));
  ASSERT_EQ(programs.started.size(), 1u);
  EXPECT_EQ(programs.started[0].argument, "3");
}

TEST_F(WindowLifeTest, AnActionEnabledAtRunTimeRunsAndTheWindowIsTold) {
  bool ran = false;
  Logic().Actions().Bind(Action::HangUp, [&] { ran = true; });
  // Binding alone does not enable an action: Run refuses until SetActionEnabled turns it on, and
  // the view logs that change.
  EXPECT_FALSE(Logic().Actions().Run(Action::HangUp));
  Logic().Actions().SetActionEnabled(Action::HangUp, true);
  EXPECT_TRUE(Logic().Actions().Run(Action::HangUp));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(Logged("enabled 157 1"));
}

}  // namespace
}  // namespace tallyra::core
