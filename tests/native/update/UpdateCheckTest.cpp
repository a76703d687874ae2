/*
 * Drives UpdateCheck, the update dialog's logic, through a view that records what a user would
 * see, an HTTP client that keeps its callback until the test answers, a GBK codec and a fake
 * shell. Shown() greets, NextClicked() sends the one request, and the answer decides the headings,
 * the news lines, the status line and whether Download appears. UpdateCommand opens the dialog
 * only when its bound online check says so, and warns otherwise.
 */
#include "tallyra/update/UpdateCheck.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/fakes/FakeShell.h"
#include "common/posix/GbkCodec.h"
#include "tallyra/update/UpdateCommand.h"
#include "tallyra/update/UpdateTexts.h"

namespace tallyra::update {
namespace {

using Lines = std::vector<std::string>;

// What the dialog shows, as a user would read it.
struct DialogState {
  std::string heading, body, status;
  // An empty list means the panel is shown with no lines, which differs from nullopt.
  std::optional<Lines> news;  // none while the panel is hidden
  // Starts enabled, so a test that sees false knows the check turned it off.
  bool nextEnabled = true;
  bool downloadShown = false;
};

// Each override only stores its arguments in `state`, so the tests read the dialog's last visible
// state.
class DialogRecorder : public UpdateCheckView {
 public:
  void SetHeadings(std::string_view heading, std::string_view body) override {
    state.heading = heading;
    state.body = body;
  }
  void SetStatus(std::string_view text) override { state.status = text; }
  void ShowNews(const Lines& lines) override { state.news = lines; }
  void HideNews() override { state.news.reset(); }
  void SetNextEnabled(bool enabled) override { state.nextEnabled = enabled; }
  void ShowDownloadButton() override { state.downloadShown = true; }
  DialogState state;
};

class FakeHttpClient : public HttpClient {
 public:
  // Only the latest callback is kept; a later Get replaces an unanswered one.
  void Get(const HttpRequest& request, std::function<void(HttpResponse)> done) override {
    requests.push_back(request);
    done_ = std::move(done);
  }
  void Cancel() override {
    ++cancels;
    done_ = nullptr;
  }
  void Answer(HttpResponse response) {
    // The callback is taken out before it runs, so it runs at most once, and a Get made from
    // inside it is kept for the next Answer.
    if (auto done = std::exchange(done_, nullptr)) done(std::move(response));
  }
  bool Pending() const { return done_ != nullptr; }

  std::vector<HttpRequest> requests;
  int cancels = 0;

 private:
  std::function<void(HttpResponse)> done_;
};

class UpdateCheckTest : public testing::Test {
 protected:
  const HttpAddress address_{false, "127.0.0.1", 8080, "/update.txt"};
  DialogRecorder view_;
  FakeHttpClient http_;
  GbkCodec codec_;
  fakes::FakeShell shell_;
  // Held in an optional so that a test can destroy the check while its request is still out.
  std::optional<UpdateCheck> check_{std::in_place, view_,
                                    UpdateCheckPorts{http_, codec_, shell_, address_}};

  const DialogState& CheckWith(HttpResponse response) {
    check_->Shown();
    check_->NextClicked();
    http_.Answer(std::move(response));
    return view_.state;
  }
  // Answers arrive from the server as GBK bytes; this turns a UTF-8 literal into what the check
  // must decode.
  std::string Gbk(std::string_view utf8) { return codec_.ToAnsi(utf8).text; }
};

TEST_F(UpdateCheckTest, ShownItGreetsWithTheOwnVersionAndStartsTheRequestOnNext) {
  check_->Shown();
  EXPECT_EQ(view_.state.heading, "TallyraXP 更新");
  EXPECT_EQ(view_.state.body, "LiveUpdate 确保您拥有最新版本的TallyraXP");
  EXPECT_EQ(view_.state.status, "Version 2.1.1");
  EXPECT_FALSE(view_.state.news);
  EXPECT_TRUE(http_.requests.empty());

  check_->NextClicked();
  EXPECT_EQ(view_.state.heading, "正在进行");
  EXPECT_EQ(view_.state.body, "LiveUpdate 正在查找新版本");
  ASSERT_EQ(http_.requests.size(), 1u);
  EXPECT_EQ(http_.requests[0].address, address_);
  // The 64 KB reply limit matches the TooLarge message in the error test.
  EXPECT_EQ(http_.requests[0].timeoutMs, 5000);
  EXPECT_EQ(http_.requests[0].maxBodyBytes, 65536u);
}

// The running build compares as 216: 217 and 300 are newer, 216 is the same and 100 is older.
// Items are split at line breaks or '*'. Quoted items keep their '*', a CR LF inside quotes
// becomes two spaces, and control characters become spaces.
TEST_F(UpdateCheckTest, AnswersEndInTheirStates) {
  using Headings = std::pair<std::string_view, std::string_view>;
  const Headings newer{kNewerHeading, kNewerBody};
  const Headings upToDate{kUpToDateHeading, kUpToDateBody};
  const Headings serverFault{kServerFaultHeading, kServerFaultBody};
  const struct {
    std::string name, answer;
    Headings headings;
    std::optional<Lines> news;
    std::string_view status = "Version 2.1.1";
  } cases[] = {
      {"newer with two lines", Gbk("217\r\n新增功能一\r\n修正问题二\r\n"), newer,
       Lines{"新增功能一", "修正问题二"}},
      {"newer, items at stars", Gbk("217*新增功能一*修正问题二"), newer,
       Lines{"新增功能一", "修正问题二"}},
      {"newer without lines", "300", newer, Lines{}},
      {"quoted lines kept whole", "217*'a*b'*\"c\r\nd\"", newer, Lines{"'a*b'", "\"c  d\""}},
      {"control characters blanked",
       "217*a\tb\x01"
       "c",
       newer, Lines{"a b c"}},
      {"same build, rest ignored", "216*abc", upToDate, std::nullopt},
      {"older build", "100*x*y", upToDate, std::nullopt},
      {"empty", "", serverFault, std::nullopt},
      {"only separators", "**\r\n*\n\r*", serverFault, std::nullopt},
      {"not a number", "abc*x", serverFault, std::nullopt, kBadBuildNumber},
      {"beyond 32 bits", "4294967513*x", serverFault, std::nullopt, kBadBuildNumber},
      {"an HTML page", "<html><body>217</body></html>", serverFault, std::nullopt, kBadBuildNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogRecorder view;
    UpdateCheck check(view, {http_, codec_, shell_, address_});
    check.Shown();
    check.NextClicked();
    http_.Answer({std::nullopt, c.answer});
    EXPECT_EQ(view.state.heading, c.headings.first);
    EXPECT_EQ(view.state.body, c.headings.second);
    EXPECT_EQ(view.state.news, c.news);
    // Download is offered only for a newer build, whatever else the answer holds.
    EXPECT_EQ(view.state.downloadShown, c.headings == newer);
    EXPECT_EQ(view.state.status, c.status);
    // Every answer, good or bad, leaves Next disabled.
    EXPECT_FALSE(view.state.nextEnabled);
  }
}

// A failed request keeps the "in progress" heading and enables Next again; pressing it a second
// time only disables it.
TEST_F(UpdateCheckTest, RequestErrorsGoToTheStatusLineAndASecondNextOnlyDisables) {
  const struct {
    HttpFailure failure;
    std::string status;
  } cases[] = {
      {{HttpFailureKind::CannotConnect, 12029, "x"}, "连接失败..."},
      {{HttpFailureKind::TimedOut, 12002, "x"}, "连接超时：服务器5秒内没有回答。"},
      {{HttpFailureKind::HttpStatus, 404, ""}, "服务器返回错误 404"},
      {{HttpFailureKind::TooLarge, 0, ""}, "服务器的回答超过64 KB。"},
      {{HttpFailureKind::Certificate, 12175, "x"}, "服务器证书无效，已中止连接。"},
      {{HttpFailureKind::SecureChannel, 12157, ""},
       "无法与服务器建立安全连接：服务器证书未被接受，或加密方式不被支持。"},
      {{HttpFailureKind::Other, 12030, "连接被中断。"}, "请求失败：连接被中断。"},
      {{HttpFailureKind::Other, 12030, ""}, "请求失败：错误 12030"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    DialogRecorder view;
    UpdateCheck check(view, {http_, codec_, shell_, address_});
    check.Shown();
    check.NextClicked();
    http_.Answer({c.failure, {}});
    EXPECT_EQ(view.state.status, c.status);
    EXPECT_EQ(view.state.heading, "正在进行");
    EXPECT_TRUE(view.state.nextEnabled);
    EXPECT_FALSE(view.state.downloadShown);

    check.NextClicked();
    EXPECT_FALSE(view.state.nextEnabled);
    EXPECT_FALSE(view.state.news);
  }
  // One request per case proves that the second NextClicked sent nothing.
  EXPECT_EQ(http_.requests.size(), std::size(cases));
}

TEST_F(UpdateCheckTest, ClosingWhileTheRequestRunsCancelsIt) {
  check_->Shown();
  check_->NextClicked();
  // Destroying the check with a request still out must cancel it once, so no callback reaches a
  // destroyed object.
  check_.reset();
  EXPECT_EQ(http_.cancels, 1);
  EXPECT_FALSE(http_.Pending());
}

TEST_F(UpdateCheckTest, DownloadOpensTheProgramsOwnAddressWhateverTheAnswerSaid) {
  // The text after '*' becomes a news line; it is never used as the download address.
  CheckWith({std::nullopt, "217*https://elsewhere.example/x.exe"});
  ASSERT_TRUE(view_.state.downloadShown);
  check_->DownloadClicked();
  EXPECT_EQ(shell_.opened, Lines{"https://update.horalis.example/Tallyra.EXE"});
  EXPECT_EQ(view_.state.heading, kNewerHeading);

  // When the shell cannot open the address, the status line names it and the heading stays as it
  // was.
  shell_.succeed = false;
  check_->DownloadClicked();
  EXPECT_EQ(view_.state.status, "无法打开https://update.horalis.example/Tallyra.EXE");
}

// Every message is recorded and answered with Ok, so no test depends on a user's choice.
class RecordingMessages : public core::MessageView {
 public:
  core::MessageResult ShowMessage(core::MessageType type, core::MessageButtons buttons,
                                  std::string_view text) override {
    shown.push_back({type, buttons, std::string(text)});
    return core::MessageResult::Ok;
  }
  struct Shown {
    core::MessageType type;
    core::MessageButtons buttons;
    std::string text;
  };
  std::vector<Shown> shown;
};

class CountingLauncher : public UpdateDialogLauncher {
 public:
  void ShowModal() override { ++shown; }
  int shown = 0;
};

TEST(UpdateCommand, OnlineOpensTheDialogOfflineOnlyWarns) {
  RecordingMessages messages;
  CountingLauncher dialog;
  bool online = true;
  UpdateCommand command(messages, dialog);
  // The bound function is called on each CheckForUpdate, so changing `online` between calls
  // changes what happens.
  command.Bind([&] { return online; });
  command.CheckForUpdate();
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_TRUE(messages.shown.empty());

  online = false;
  command.CheckForUpdate();
  EXPECT_EQ(dialog.shown, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].type, core::MessageType::Warning);
  EXPECT_EQ(messages.shown[0].buttons, core::MessageButtons::Ok);
  EXPECT_EQ(messages.shown[0].text, "升级失败，当前没有可用的Internet连接。");
}

}  // namespace
}  // namespace tallyra::update
