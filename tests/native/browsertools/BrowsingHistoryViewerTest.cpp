/*
 * Tests the browsing-history window's presenter with a recording view and with a fake clipboard,
 * fake shell and in-memory file system. Open fills the shared visited-address list and calls Show,
 * which copies the list into the view's rows. Row commands then act on the selected row through
 * the ports, and a refresh reloads the rows from the list. The blacklist file keeps each address
 * on its own line without its scheme, and adding an address reads, checks and rewrites the whole
 * file.
 */
#include "tallyra/browsertools/BrowsingHistoryViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fakes/FakeClipboard.h"
#include "common/fakes/FakeShell.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/posix/GbkCodec.h"

namespace tallyra::browsertools {
namespace {

using core::MessageType;

// Records what the viewer shows; each message box answers Ok.
class RecordingHistoryView final : public BrowsingHistoryView {
 public:
  core::MessageResult ShowMessage(MessageType type, core::MessageButtons,
                                  std::string_view text) override {
    messages.push_back({type, std::string(text)});
    return core::MessageResult::Ok;
  }
  void ShowRows(const std::vector<std::string>& shown) override { rows = shown; }
  void RemoveRow(std::size_t index) override {
    // Erases the row at the index, as a list control would, so the rows follow what the viewer
    // removes.
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void SetRowCommandsEnabled(bool enabled) override { rowCommandsEnabled = enabled; }

  struct Message {
    MessageType type;
    std::string text;
    bool operator==(const Message&) const = default;
  };
  std::vector<std::string> rows;
  std::vector<Message> messages;
  // Starts true so the tests can see Show turn the row commands off.
  bool rowCommandsEnabled = true;
};

constexpr std::string_view kBlacklist = "C:\\Tallyra\\url.txt";

class BrowsingHistoryViewerTest : public ::testing::Test {
 protected:
  void Visit(std::string_view address) { addresses.Add(address, 50); }
  // The addresses go into the list before the window opens.
  void Open(std::vector<std::string_view> visited) {
    for (auto address : visited) Visit(address);
    viewer.Show(view);
  }
  // The list itself, as opposed to the rows the view was given.
  std::vector<std::string> Listed() const { return addresses.Entries(); }

  VisitedAddressList addresses;
  fakes::MemoryFileSystem files;
  GbkCodec codec;
  fakes::FakeClipboard clipboard;
  fakes::FakeShell shell;
  // The ports go in as one aggregate, and the blacklist path names the file the viewer reads and
  // writes.
  BrowsingHistoryViewer viewer{{addresses, files, codec, clipboard, shell},
                               std::string(kBlacklist)};
  RecordingHistoryView view;
};

TEST_F(BrowsingHistoryViewerTest, RowCommandsFollowTheSelectionAndDoNothingWithoutOne) {
  Open({"http://a.cn", "http://b.cn"});
  EXPECT_EQ(view.rows, (std::vector<std::string>{"http://a.cn", "http://b.cn"}));
  // Nothing is selected after Show, so the row commands start disabled.
  EXPECT_FALSE(view.rowCommandsEnabled);

  viewer.OnCopyClicked();
  viewer.OnDeleteClicked();
  viewer.OnAddToBlacklistClicked();
  viewer.OnRowDoubleClicked();
  EXPECT_EQ(clipboard.content, "");
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_EQ(Listed().size(), 2u);
  EXPECT_EQ(view.rows.size(), 2u);
  EXPECT_FALSE(files.FileExists(kBlacklist));
  // With no selection the commands change nothing and show no message.
  EXPECT_TRUE(view.messages.empty());

  viewer.OnRowSelected(1);
  EXPECT_TRUE(view.rowCommandsEnabled);
  // nullopt clears the selection.
  viewer.OnRowSelected(std::nullopt);
  EXPECT_FALSE(view.rowCommandsEnabled);
}

TEST_F(BrowsingHistoryViewerTest, AnEmptyListOpensEmptyAndOnlyRefreshShowsNewAddresses) {
  Open({});
  EXPECT_TRUE(view.rows.empty());
  EXPECT_FALSE(view.rowCommandsEnabled);
  Visit("http://later.cn");
  // The rows keep what was there at open; a later visit reaches them only through the refresh.
  EXPECT_TRUE(view.rows.empty());  // a copy taken at open
  viewer.OnRefreshClicked();
  EXPECT_EQ(view.rows, std::vector<std::string>{"http://later.cn"});
}

TEST_F(BrowsingHistoryViewerTest, CopyAndDoubleClickHandTheSelectedAddressToTheirPorts) {
  Open({"http://a.cn", "HTTP://B.cn/页"});
  viewer.OnRowSelected(1);
  viewer.OnCopyClicked();
  // The address reaches the clipboard as listed, with its letter case and non-ASCII text
  // unchanged.
  EXPECT_EQ(clipboard.content, "HTTP://B.cn/页");
  viewer.OnRowDoubleClicked();
  EXPECT_EQ(shell.opened, std::vector<std::string>{"HTTP://B.cn/页"});
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(Listed().size(), 2u);  // neither changes the list

  clipboard.works = false;
  shell.succeed = false;
  viewer.OnCopyClicked();
  viewer.OnRowDoubleClicked();
  // Each failing port gives an error box, and the one for opening names the address.
  EXPECT_EQ(view.messages, (std::vector<RecordingHistoryView::Message>{
                               {MessageType::Error, "无法把网址复制到粘贴板。"},
                               {MessageType::Error, "无法打开HTTP://B.cn/页"}}));
}

TEST_F(BrowsingHistoryViewerTest, DeleteRemovesTheAddressAndARefreshShowsTheListWithoutIt) {
  Open({"http://a.cn", "http://b.cn", "http://c.cn"});
  viewer.OnRowSelected(1);
  viewer.OnDeleteClicked();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"http://a.cn", "http://c.cn"}));
  // The row leaves the view as well as the list.
  EXPECT_EQ(view.rows, Listed());
  // The selection is gone; the buttons stay enabled and do nothing.
  EXPECT_TRUE(view.rowCommandsEnabled);
  viewer.OnDeleteClicked();
  viewer.OnCopyClicked();
  EXPECT_EQ(Listed().size(), 2u);
  EXPECT_EQ(clipboard.content, "");

  Visit("http://d.cn");
  // B.CN was deleted earlier, so it is listed again, at the end and in its new case.
  Visit("http://B.CN");  // visited again: listed again
  viewer.OnRefreshClicked();
  EXPECT_EQ(view.rows,
            (std::vector<std::string>{"http://a.cn", "http://c.cn", "http://d.cn", "http://B.CN"}));
  viewer.OnDeleteClicked();  // a refresh leaves no row selected
  // That delete did nothing: four entries remain.
  EXPECT_EQ(Listed().size(), 4u);
}

TEST_F(BrowsingHistoryViewerTest, ADeletedRowGoesFromTheListWhateverItsLetterCaseThere) {
  Open({"http://a.cn/X"});
  // The list changes under the open window: the same address in other case.
  addresses.Remove("http://a.cn/x");
  // The list's entry and the open window's row now differ in letter case.
  Visit("HTTP://A.CN/X");
  viewer.OnRowSelected(0);
  viewer.OnDeleteClicked();
  // Delete matches the row against the list ignoring case, so the uppercase entry goes.
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(view.rows.empty());
}

TEST_F(BrowsingHistoryViewerTest, AddingToTheBlacklistWritesTheAddressLessItsSchemeOnce) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // url.txt, none when absent
    std::string address;
    std::string after;
    RecordingHistoryView::Message message;
  };
  const RecordingHistoryView::Message added{MessageType::Information, "添加成功."};
  const RecordingHistoryView::Message listed{MessageType::Error,
                                             "添加失败,当前网址已存在于黑名单中."};
  // The address is stored without its scheme, whatever the scheme's case. Bare CR and LF line ends
  // in an existing file come back as CR LF. Text goes to disk through the codec rather than as
  // UTF-8, and bytes the codec cannot decode are kept. A line already present in another case
  // counts as a duplicate, but a line that merely contains the address does not.
  const Case cases[] = {
      {"absent file is created", std::nullopt, "http://ads.cn/a", "ads.cn/a\r\n", added},
      {"every line back with CR LF", "ads\nfoo\rbar", "http://ads.cn/a",
       "ads\r\nfoo\r\nbar\r\nads.cn/a\r\n", added},
      {"capital scheme", "", "HTTP://Ads.cn", "Ads.cn\r\n", added},
      {"ANSI on disk", "ads\r\n", "http://例子.cn/页", "ads\r\n\xC0\xFD\xD7\xD3.cn/\xD2\xB3\r\n",
       added},
      {"undecodable lines kept byte for byte", "\xFF\xFF\r\n", "http://a.cn",
       "\xFF\xFF\r\na.cn\r\n", added},
      {"listed in other letter case", "x\r\nADS.CN/A\r\n", "http://ads.cn/a", "x\r\nADS.CN/A\r\n",
       listed},
      {"a keyword merely containing it is another", "ads.cn/ab\r\n", "http://ads.cn/a",
       "ads.cn/ab\r\nads.cn/a\r\n", added},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own file contents, or from no file.
    files.Remove(kBlacklist);
    if (c.before) files.Put(kBlacklist, *c.before);
    // A fresh list, so each case lists only its own address, as the last check expects.
    addresses.Create();
    view.messages.clear();
    Open({c.address});
    viewer.OnRowSelected(0);
    viewer.OnAddToBlacklistClicked();
    EXPECT_EQ(files.ReadFile(kBlacklist), c.after);
    EXPECT_EQ(view.messages, std::vector{c.message});
    // Adding to the blacklist leaves the visited list as it was.
    EXPECT_EQ(Listed(), std::vector<std::string>{c.address});
  }
}

TEST_F(BrowsingHistoryViewerTest, AddingTheSameAddressTwiceFailsTheSecondTime) {
  Open({"http://ads.cn"});
  viewer.OnRowSelected(0);
  viewer.OnAddToBlacklistClicked();
  viewer.OnAddToBlacklistClicked();
  // The second add finds its own line and writes nothing more.
  EXPECT_EQ(files.ReadFile(kBlacklist), "ads.cn\r\n");
  EXPECT_EQ(view.messages, (std::vector<RecordingHistoryView::Message>{
                               {MessageType::Information, "添加成功."},
                               {MessageType::Error, "添加失败,当前网址已存在于黑名单中."}}));
}

TEST_F(BrowsingHistoryViewerTest, ABlacklistThatCannotBeReadOrWrittenIsNamedAndGetsNothing) {
  files.Put(kBlacklist, "old\r\n");
  Open({"http://ads.cn"});
  viewer.OnRowSelected(0);
  files.failReads = true;
  // The failing read stops the add before any write.
  viewer.OnAddToBlacklistClicked();
  files.failReads = false;
  files.failWrites = true;
  viewer.OnAddToBlacklistClicked();
  // Neither failing attempt wrote anything, so the file keeps its old contents.
  EXPECT_EQ(files.writes, 0);
  EXPECT_EQ(files.ReadFile(kBlacklist), "old\r\n");
  // Each error names the blacklist file in quotes.
  EXPECT_EQ(view.messages, (std::vector<RecordingHistoryView::Message>{
                               {MessageType::Error, "读取\"C:\\Tallyra\\url.txt\"失败"},
                               {MessageType::Error, "写入\"C:\\Tallyra\\url.txt\"失败"}}));
}

}  // namespace
}  // namespace tallyra::browsertools
