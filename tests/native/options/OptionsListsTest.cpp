// The blacklist and the time-server list.
#include <algorithm>

#include "tests/native/options/OptionsFixture.h"

namespace tallyra::options {
namespace {

// Keyword matching ignores letter case, and an empty field disables Insert.
TEST_F(OptionsTest, TypingEnablesInsertAndADuplicateInAnyLetterCaseIsRefused) {
  files.Put(kUrlTxt, "Ads\r\nPopup\r\n");
  Open();
  Type(TextField::Keyword, "x");
  EXPECT_TRUE(dialog.enabled[OptionsButton::InsertKeyword]);
  Type(TextField::Keyword, "");
  EXPECT_FALSE(dialog.enabled[OptionsButton::InsertKeyword]);
  // Insert with an empty field adds nothing; the list keeps its two loaded lines.
  presenter.OnInsertKeyword();
  EXPECT_EQ(dialog.keywords.size(), 2u);

  // The first entry is found like any other.
  for (const char* duplicate : {"aDS", "POPUP"}) {
    Type(TextField::Keyword, duplicate);
    // Focus is cleared so the next check shows that the refusal itself moves focus back to the
    // keyword field.
    dialog.focus.reset();
    presenter.OnInsertKeyword();
    EXPECT_EQ(dialog.warnings.back(), "这个关键字已经输入过了。");
    EXPECT_EQ(dialog.focus, TextField::Keyword);
    EXPECT_EQ(dialog.keywords, (std::vector<std::string>{"Ads", "Popup"}));
  }
  Type(TextField::Keyword, "Ads2");
  presenter.OnInsertKeyword();
  EXPECT_EQ(dialog.keywords, (std::vector<std::string>{"Ads", "Popup", "Ads2"}));
  // A successful insert clears the field, which in turn disables Insert again.
  EXPECT_EQ(dialog.texts[TextField::Keyword], "");
  EXPECT_FALSE(dialog.enabled[OptionsButton::InsertKeyword]);
}

TEST_F(OptionsTest, DeleteRemovesTheSelectedKeywordOnly) {
  files.Put(kUrlTxt, "a\r\nb\r\nc\r\n");
  Open();
  // With nothing selected, Delete does nothing.
  presenter.OnDeleteKeyword();
  EXPECT_EQ(dialog.keywords.size(), 3u);
  presenter.OnKeywordSelected(1);
  EXPECT_TRUE(dialog.enabled[OptionsButton::DeleteKeyword]);
  presenter.OnDeleteKeyword();
  EXPECT_EQ(dialog.keywords, (std::vector<std::string>{"a", "c"}));
  // The deleted line leaves no selection, so Delete turns off until another line is picked.
  EXPECT_FALSE(dialog.enabled[OptionsButton::DeleteKeyword]);
  // A selection of -1 (none) also makes Delete a no-op.
  presenter.OnKeywordSelected(-1);
  presenter.OnDeleteKeyword();
  EXPECT_EQ(dialog.keywords.size(), 2u);
}

TEST_F(OptionsTest, ServersAreAddedOnceAndOneCheckFollowsTheLastClick) {
  files.Put(kServersTxt, "a.example\r\nb.example\r\nc.example\r\n");
  Open();
  // With no ServId stored, the first server line is shown checked.
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{true, false, false}));
  // Duplicate servers are matched without regard to case, so "B.Example" is refused against
  // "b.example".
  Type(TextField::TimeServer, "B.Example");
  EXPECT_TRUE(dialog.enabled[OptionsButton::AddServer]);
  presenter.OnAddServer();
  EXPECT_EQ(dialog.warnings.back(), "该服务器已存在。");
  EXPECT_EQ(dialog.focus, TextField::TimeServer);
  Type(TextField::TimeServer, "d.example");
  presenter.OnAddServer();
  EXPECT_EQ(dialog.servers.back(), "d.example");
  // Adding a server leaves the check where it was.
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{true, false, false, false}));

  presenter.OnServerCheckClicked(2);
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{false, false, true, false}));
  // Clicking the checked line unchecks it; it is still the one saved.
  presenter.OnServerCheckClicked(2);
  EXPECT_EQ(dialog.serverChecks, (std::vector<bool>{false, false, false, false}));
  ASSERT_TRUE(presenter.OnOk());
  // ServId stores the last line clicked (2) even though it was clicked off again.
  EXPECT_EQ(Option("ServId"), "2");
  EXPECT_EQ(*File(kServersTxt), "a.example\r\nb.example\r\nc.example\r\nd.example\r\n");
}

TEST_F(OptionsTest, DeletingTheCheckedServerKeepsItsLineNumber) {
  files.Put(kServersTxt, "a.example\r\nb.example\r\n");
  // ServId=1 points at the second line, which is deleted below.
  PutIni("[Options]\r\nServId=1\r\n");
  Open();
  presenter.OnServerSelected(1);
  EXPECT_TRUE(dialog.enabled[OptionsButton::DeleteServer]);
  presenter.OnDeleteServer();
  EXPECT_EQ(dialog.servers, (std::vector<std::string>{"a.example"}));
  EXPECT_FALSE(dialog.enabled[OptionsButton::DeleteServer]);
  ASSERT_TRUE(presenter.OnOk());
  // The stored line number is not renumbered after the delete and now points past the end of the
  // list.
  EXPECT_EQ(Option("ServId"), "1");
  EXPECT_EQ(*File(kServersTxt), "a.example\r\n");
  // A line past the end keeps the server chosen before.
  EXPECT_EQ(Logic().Loader().Settings().timeServer, "b.example");
}

TEST_F(OptionsTest, AListBeyondItsLimitIsLeftAloneAndTheUserIsTold) {
  std::string keywords;
  // One line more than the keyword limit; the server file is one byte over its byte limit.
  for (std::size_t i = 0; i <= kKeywordListLimit.lines; ++i) keywords += "k\r\n";
  const std::string servers(kServerListLimit.bytes + 1, 'x');
  files.Put(kUrlTxt, keywords);
  files.Put(kServersTxt, servers);
  Open();

  // Over-limit lists are not loaded at all, rather than cut short.
  EXPECT_TRUE(dialog.keywords.empty());
  EXPECT_TRUE(dialog.servers.empty());
  const std::vector<std::string> told{
      "\"C:\\Tallyra\\url.txt\"有100001行、293 KB，超过了选项中列表的上限（100000行、4096 "
      "KB）：这里不显示它，保存时也不改动它。",
      "\"C:\\Tallyra\\timeserv.txt\"有1行、65 KB，超过了选项中列表的上限（1000行、64 "
      "KB）：这里不显示它，保存时也不改动它。"};
  EXPECT_EQ(dialog.warnings, told);
  // Each warning is also written to the event log, with some prefix before the message text.
  const auto& log = Logic().Events().Lines();
  for (const std::string& line : told)
    EXPECT_TRUE(std::ranges::any_of(log, [&](const std::string& logged) {
      return logged.ends_with(line);
    })) << line;

  Type(TextField::Keyword, "more");
  // Insert and Add stay off for a list that was not loaded, and calling them anyway changes
  // nothing.
  EXPECT_FALSE(dialog.enabled[OptionsButton::InsertKeyword]);
  presenter.OnInsertKeyword();
  Type(TextField::TimeServer, "more.example");
  EXPECT_FALSE(dialog.enabled[OptionsButton::AddServer]);
  presenter.OnAddServer();
  ASSERT_TRUE(presenter.OnOk());
  // OK leaves both over-limit files exactly as they were.
  EXPECT_EQ(File(kUrlTxt), keywords);
  EXPECT_EQ(File(kServersTxt), servers);
}

TEST_F(OptionsTest, ListsUpToTheirLimitAreShownAndSaved) {
  std::string keywords;
  // Exactly at the line limit, the list loads without a warning and can still grow on save.
  for (std::size_t i = 0; i < kKeywordListLimit.lines; ++i) keywords += "k\r\n";
  files.Put(kUrlTxt, keywords);
  Open();
  EXPECT_EQ(dialog.keywords.size(), kKeywordListLimit.lines);
  EXPECT_TRUE(dialog.warnings.empty());
  Type(TextField::Keyword, "more");
  presenter.OnInsertKeyword();
  ASSERT_TRUE(presenter.OnOk());
  EXPECT_EQ(File(kUrlTxt), keywords + "more\r\n");
}

}  // namespace
}  // namespace tallyra::options
