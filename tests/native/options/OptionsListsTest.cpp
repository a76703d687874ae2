// The blacklist and the time-server list.
#include "tests/native/options/OptionsFixture.h"

namespace tallyra::options {
namespace {

TEST_F(OptionsTest, TypingEnablesInsertAndADuplicateInAnyLetterCaseIsRefused) {
  files.Put(kUrlTxt, "Ads\r\nPopup\r\n");
  Open();
  Type(TextField::Keyword, "x");
  EXPECT_TRUE(dialog.enabled[OptionsButton::InsertKeyword]);
  Type(TextField::Keyword, "");
  EXPECT_FALSE(dialog.enabled[OptionsButton::InsertKeyword]);
  presenter.OnInsertKeyword();
  EXPECT_EQ(dialog.keywords.size(), 2u);

  // The first entry is found like any other.
  for (const char* duplicate : {"aDS", "POPUP"}) {
    Type(TextField::Keyword, duplicate);
    dialog.focus.reset();
    presenter.OnInsertKeyword();
    EXPECT_EQ(dialog.warnings.back(), "这个关键字已经输入过了。");
    EXPECT_EQ(dialog.focus, TextField::Keyword);
    EXPECT_EQ(dialog.keywords, (std::vector<std::string>{"Ads", "Popup"}));
  }
  Type(TextField::Keyword, "Ads2");
  presenter.OnInsertKeyword();
  EXPECT_EQ(dialog.keywords, (std::vector<std::string>{"Ads", "Popup", "Ads2"}));
  EXPECT_EQ(dialog.texts[TextField::Keyword], "");
  EXPECT_FALSE(dialog.enabled[OptionsButton::InsertKeyword]);
}

TEST_F(OptionsTest, DeleteRemovesTheSelectedKeywordOnly) {
  files.Put(kUrlTxt, "a\r\nb\r\nc\r\n");
  Open();
  presenter.OnDeleteKeyword();
  EXPECT_EQ(dialog.keywords.size(), 3u);
  presenter.OnKeywordSelected(1);
  EXPECT_TRUE(dialog.enabled[OptionsButton::DeleteKeyword]);
  presenter.OnDeleteKeyword();
  EXPECT_EQ(dialog.keywords, (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(dialog.enabled[OptionsButton::DeleteKeyword]);
  presenter.OnKeywordSelected(-1);
  presenter.OnDeleteKeyword();
  EXPECT_EQ(dialog.keywords.size(), 2u);
}

TEST_F(OptionsTest, ServersAreAddedOnceAndOneCheckFollowsTheLastClick) {
  files.Put(kServersTxt, "a.example\r\nb.example\r\nc.example\r\n");
  Open();
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{true, false, false}));
  Type(TextField::TimeServer, "B.Example");
  EXPECT_TRUE(dialog.enabled[OptionsButton::AddServer]);
  presenter.OnAddServer();
  EXPECT_EQ(dialog.warnings.back(), "该服务器已存在。");
  EXPECT_EQ(dialog.focus, TextField::TimeServer);
  Type(TextField::TimeServer, "d.example");
  presenter.OnAddServer();
  EXPECT_EQ(dialog.servers.back(), "d.example");
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{true, false, false, false}));

  presenter.OnServerCheckClicked(2);
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{false, false, true, false}));
  // Clicking the checked line unchecks it; it is still the one saved.
  presenter.OnServerCheckClicked(2);
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{false, false, false, false}));
  ASSERT_TRUE(presenter.OnOk());
  EXPECT_EQ(Option("ServId"), "2");
  EXPECT_EQ(*File(kServersTxt), "a.example\r\nb.example\r\nc.example\r\nd.example\r\n");
}

TEST_F(OptionsTest, DeletingTheCheckedServerKeepsItsLineNumber) {
  files.Put(kServersTxt, "a.example\r\nb.example\r\n");
  PutIni("[Options]\r\nServId=1\r\n");
  Open();
  presenter.OnServerSelected(1);
  EXPECT_TRUE(dialog.enabled[OptionsButton::DeleteServer]);
  presenter.OnDeleteServer();
  EXPECT_EQ(dialog.servers, (std::vector<std::string>{"a.example"}));
  EXPECT_FALSE(dialog.enabled[OptionsButton::DeleteServer]);
  ASSERT_TRUE(presenter.OnOk());
  EXPECT_EQ(Option("ServId"), "1");
  EXPECT_EQ(*File(kServersTxt), "a.example\r\n");
  // A line past the end keeps the server chosen before.
  EXPECT_EQ(Logic().Loader().Settings().timeServer, "b.example");
}

}  // namespace
}  // namespace tallyra::options
