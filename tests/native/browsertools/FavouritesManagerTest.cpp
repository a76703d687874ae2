/*
 * Tests the command that opens the favourites manager, a plug-in library that it loads and then
 * starts through an exported entry. The fake library loader writes loads, calls, frees and keeps
 * to one journal. The fake desktop writes its cursor changes to the same journal, so each test can
 * check their order. The manager holds the library it last loaded: a new Open frees that library
 * first, and destroying the manager keeps it loaded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/fakes/FakeLibraries.h"
#include "tallyra/browsertools/FavouritesManager.h"
#include "tallyra/core/fakes/RecordingView.h"

namespace tallyra::browsertools {
namespace {

using core::MessageButtons;
using core::MessageType;

constexpr const char* kPlugin = "C:\\Tallyra\\Favkeeper.dll";

// The desktop as the command sees it; cursor changes go to the libraries'
// journal, so their order against loading shows.
class FakeDesktop : public FavouritesView {
 public:
  explicit FakeDesktop(std::vector<std::string>& journal) : journal_(journal) {}
  bool ManagerOpen() const override { return open; }
  void ShowBusy(bool busy) override { journal_.push_back(busy ? "hourglass" : "arrow"); }
  bool open = false;

 private:
  std::vector<std::string>& journal_;
};

class FavouritesManagerTest : public ::testing::Test {
 protected:
  // The plug-in exists and exports _CreatForm.
  void SetUp() override { libraries.libraries[kPlugin] = {{{"_CreatForm", 0}}}; }
  // The texts of the boxes shown, each meant to be a warning with an OK button.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& box : view.messages) {
      // A box of another type or with other buttons is prefixed, so the comparison fails and still
      // shows its text.
      const bool warning = box.type == MessageType::Warning && box.buttons == MessageButtons::Ok;
      texts.push_back(warning ? box.text : "not a warning: " + box.text);
    }
    return texts;
  }

  fakes::FakeLibraries libraries;
  FakeDesktop desktop{libraries.journal};
  core::fakes::RecordingView view;
  // Its address is what the plug-in's entry receives.
  int applicationWindow = 0;
  // Kept in an optional so a test can destroy the manager with reset.
  std::optional<FavouritesManager> manager{
      std::in_place, FavouritesPorts{libraries, desktop, view, kPlugin, &applicationWindow}};
  // kPlugin as a string, for building the expected journal lines.
  const std::string p = kPlugin;
};

TEST_F(FavouritesManagerTest, StartsThePlugInWithTheApplicationWindowUnderTheHourglass) {
  manager->Open();
  EXPECT_EQ(libraries.journal, (std::vector<std::string>{"hourglass", "load " + p,
                                                         "call " + p + " _CreatForm", "arrow"}));
  // The entry got exactly one pointer, the application window's address.
  EXPECT_EQ(libraries.pointerArguments, std::vector<void*>{&applicationWindow});
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(FavouritesManagerTest, ASecondLaunchFreesTheFirstLibraryAndExitKeepsTheLastOneLoaded) {
  manager->Open();
  libraries.journal.clear();
  manager->Open();
  // The earlier library is freed after the hourglass and before the new load.
  EXPECT_EQ(libraries.journal, (std::vector<std::string>{"hourglass", "free " + p, "load " + p,
                                                         "call " + p + " _CreatForm", "arrow"}));
  libraries.journal.clear();
  manager.reset();
  // Destruction frees nothing: the journal only records keeping the last library.
  EXPECT_EQ(libraries.journal, std::vector<std::string>{"keep " + p});
}

TEST_F(FavouritesManagerTest, WhileItsWindowIsOpenItSaysSoAndLeavesTheLibraryAlone) {
  manager->Open();
  libraries.journal.clear();
  desktop.open = true;
  manager->Open();
  EXPECT_EQ(Warnings(), std::vector<std::string>{"收藏夹管理已打开！"});
  // The open window is checked before the hourglass, so there is no cursor change and no library
  // call.
  EXPECT_TRUE(libraries.journal.empty());
}

TEST_F(FavouritesManagerTest, AMissingOrUnloadableLibraryAsksForReinstalling) {
  for (bool present : {false, true}) {
    libraries.libraries.clear();
    // The library is present but fails to load, with error code 193.
    if (present) libraries.libraries[kPlugin] = {{}, 193};
    view.messages.clear();
    libraries.journal.clear();
    manager->Open();
    EXPECT_EQ(Warnings(), std::vector<std::string>{"文件丢失，请重新安装。"});
    // In both cases the load is tried and the cursor is restored.
    EXPECT_EQ(libraries.journal, (std::vector<std::string>{"hourglass", "load " + p, "arrow"}));
  }
}

TEST_F(FavouritesManagerTest, ALibraryWithoutTheEntryShowsNothing) {
  libraries.libraries[kPlugin] = {};
  manager->Open();
  EXPECT_TRUE(view.messages.empty());
  // With the entry missing there is no call and no message.
  EXPECT_TRUE(libraries.pointerArguments.empty());
  EXPECT_EQ(libraries.journal, (std::vector<std::string>{"hourglass", "load " + p, "arrow"}));
}

}  // namespace
}  // namespace tallyra::browsertools
