// The WinHTTP client against our own HTTP server on loopback.
#include "tallyra/update/win32/Win32HttpClient.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "common/win32/Win32UiThread.h"
#include "tests/win32/update/LoopbackHttpServer.h"

namespace tallyra::update::win32 {
namespace {

using test::LoopbackHttpServer;

class Win32HttpClientTest : public testing::Test {
 protected:
  // Winsock is started once for the suite, before the first fixture builds its server_ and after
  // the last one is destroyed.
  static void SetUpTestSuite() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  static void TearDownTestSuite() { WSACleanup(); }

  HttpRequest Request(std::uint16_t port, int timeoutMs = 5000) const {
    // The first HttpAddress field is false here, and true only in the handshake test, which
    // expects a secure-channel failure.
    return HttpRequest{HttpAddress{false, "127.0.0.1", port, "/update.txt"}, timeoutMs};
  }
  HttpResponse Fetch(std::uint16_t port, int timeoutMs = 5000) const {
    return FetchOnce(Request(port, timeoutMs), {});
  }

  LoopbackHttpServer server_;
};

HttpFailureKind KindOf(const HttpResponse& response) {
  // HttpFailureKind(-1) stands for "no failure", so a successful fetch never equals an expected
  // failure kind.
  return response.failure ? response.failure->kind : HttpFailureKind(-1);
}

TEST_F(Win32HttpClientTest, GetsTheBodyOfTheUpdateFileAsSent) {
  ASSERT_NE(server_.Port(), 0);
  // The body mixes CR LF, bytes above 0x7F and '*' to check that it arrives byte for byte, without
  // any decoding.
  const std::string gbk = "217\r\n\xD0\xC2\xD4\xF6*\xB6\xFE";
  server_.Answer(200, gbk);
  const HttpResponse response = Fetch(server_.Port());
  EXPECT_FALSE(response.failure) << response.failure->systemText;
  EXPECT_EQ(response.body, gbk);
  EXPECT_EQ(server_.Requests(), std::vector<std::string>{"GET /update.txt HTTP/1.1"});
}

TEST_F(Win32HttpClientTest, BadAnswersAreFailuresWithTheirKind) {
  ASSERT_NE(server_.Port(), 0);
  // The target of the redirect; its empty request list at the end proves the 302 was reported
  // rather than followed.
  LoopbackHttpServer elsewhere;
  const struct {
    const char* name;
    int status;
    std::string body, headers;
    std::optional<HttpFailureKind> kind;
    int code;
  } cases[] = {
      {"not found", 404, "217", "", HttpFailureKind::HttpStatus, 404},
      {"redirect not followed", 302, "", "Location: " + elsewhere.Address() + "/update.txt\r\n",
       HttpFailureKind::HttpStatus, 302},
      {"64 KB is taken", 200, std::string(65536, '1'), "", std::nullopt, 0},
      {"a byte more is not", 200, std::string(65537, '1'), "", HttpFailureKind::TooLarge, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Answer(c.status, c.body, c.headers);
    const HttpResponse response = Fetch(server_.Port());
    if (!c.kind) {
      EXPECT_FALSE(response.failure);
      EXPECT_EQ(response.body, c.body);
      continue;
    }
    ASSERT_TRUE(response.failure);
    EXPECT_EQ(response.failure->kind, *c.kind);
    EXPECT_EQ(response.failure->code, c.code);
    EXPECT_TRUE(response.body.empty());
  }
  EXPECT_TRUE(elsewhere.Requests().empty());
}

TEST_F(Win32HttpClientTest, RefusedConnectionAndSilentServerAreToldApart) {
  EXPECT_EQ(KindOf(Fetch(test::RefusingPort())), HttpFailureKind::CannotConnect);
  server_.Silent();
  const ULONGLONG start = GetTickCount64();
  // With a 1000 ms timeout, finishing under 4000 ms, below the 5000 ms default, shows the
  // request's own timeout is the one used.
  EXPECT_EQ(KindOf(Fetch(server_.Port(), 1000)), HttpFailureKind::TimedOut);
  EXPECT_LT(GetTickCount64() - start, 4000u);
}

TEST_F(Win32HttpClientTest, AHandshakeThatFailsIsASecureChannelFailure) {
  server_.Answer(200, "217");
  // The server replies with plain HTTP to the client's first TLS bytes, so the handshake cannot
  // succeed.
  server_.AnswerAtOnce();
  const HttpResponse response =
      FetchOnce(HttpRequest{HttpAddress{true, "127.0.0.1", server_.Port(), "/update.txt"}}, {});
  ASSERT_TRUE(response.failure);
  EXPECT_EQ(response.failure->kind, HttpFailureKind::SecureChannel)
      << response.failure->code << " " << response.failure->systemText;
  // Wine's winhttp.dll has no message table; Windows has its text.
  std::printf("error %d, system text \"%s\"\n", response.failure->code,
              response.failure->systemText.c_str());
}

// Runs the thread's messages until `done` holds or `ms` passed.
bool PumpUntil(const std::function<bool()>& done, ULONGLONG ms = 10'000) {
  // Each round dispatches every pending message and then sleeps 10 ms; done() is tested once more
  // after the deadline, so a result that came in the last round still counts.
  const ULONGLONG deadline = GetTickCount64() + ms;
  while (!done() && GetTickCount64() < deadline) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
  return done();
}

TEST_F(Win32HttpClientTest, TheOutcomeArrivesOnTheUiThreadUnlessCancelled) {
  tallyra::win32::Win32UiThread ui;
  Win32HttpClient client(ui);
  server_.Answer(200, "216");
  std::optional<HttpResponse> got;
  DWORD thread = 0;
  client.Get(Request(server_.Port()), [&](HttpResponse response) {
    got = std::move(response);
    thread = GetCurrentThreadId();
  });
  ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->body, "216");
  // The callback must run on the thread that pumps messages, here the test's own thread.
  EXPECT_EQ(thread, GetCurrentThreadId());

  bool cancelledRan = false;
  client.Get(Request(server_.Port()), [&](HttpResponse) { cancelledRan = true; });
  client.Cancel();
  // The pump first waits until the server has seen the cancelled request, then runs another 500 ms
  // so that any hand-off still queued would have reached the callback.
  PumpUntil([&] { return server_.Requests().size() == 2; });
  PumpUntil([] { return false; }, 500);  // time for a late hand-off
  EXPECT_FALSE(cancelledRan);
}

}  // namespace
}  // namespace tallyra::update::win32
