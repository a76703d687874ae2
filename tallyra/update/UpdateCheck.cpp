/*
 * Drives the update dialog through its view. Shown greets the user, and NextClicked starts a
 * single GET through the HttpClient port. Its callback, Finished, either puts a failure text in
 * the status line or passes the body to ShowAnswer. ShowAnswer splits the body into items and
 * compares the first item with kOwnBuild. started_ makes each object a one-shot check and tells
 * the destructor whether a request may still be running.
 */
#include "tallyra/update/UpdateCheck.h"

#include <algorithm>
#include <string>

#include "tallyra/update/UpdateFile.h"
#include "tallyra/update/UpdateTexts.h"

namespace tallyra::update {
namespace {

// A news line is plain text in a list: control characters become blanks.
std::string NewsLine(const TextCodec& codec, const std::string& item) {
  std::string line = codec.ToUtf8(item).text;
  // This runs after conversion to UTF-8, where every byte of a multibyte character is 0x80 or
  // above, so only single-byte controls and DEL become spaces.
  std::ranges::replace_if(
      line, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
  return line;
}

}  // namespace

std::string FailureText(const HttpFailure& failure) {
  switch (failure.kind) {
    case HttpFailureKind::CannotConnect:
      return std::string(kCannotConnect);
    case HttpFailureKind::TimedOut:
      return std::string(kTimedOut);
    case HttpFailureKind::HttpStatus:
      return std::string(kServerError) + std::to_string(failure.code);
    case HttpFailureKind::TooLarge:
      return std::string(kTooLarge);
    case HttpFailureKind::Certificate:
      return std::string(kCertificate);
    case HttpFailureKind::SecureChannel:
      return std::string(kSecureChannel);
    case HttpFailureKind::Other:
      break;
  }
  // For example, with no system text and code 5, the result is kRequestFailed followed by "错误 5".
  std::string text = std::string(kRequestFailed) + failure.systemText;
  if (failure.systemText.empty()) text += "错误 " + std::to_string(failure.code);
  return text;
}

UpdateCheck::UpdateCheck(UpdateCheckView& view, UpdateCheckPorts ports)
    : view_(view), ports_(std::move(ports)) {}

UpdateCheck::~UpdateCheck() {
  // The request's callback captures this object, so it must not run once the object is destroyed.
  if (started_) ports_.http.Cancel();
}

void UpdateCheck::Shown() {
  view_.SetHeadings(kWelcomeHeading, kWelcomeBody);
  view_.HideNews();
  view_.SetStatus(kOwnVersion);
}

void UpdateCheck::NextClicked() {
  // Success disables the button, so a second click only comes after a request error; it closes the
  // check instead of retrying.
  if (started_) {
    // Only a check that ended on a request error leaves the button enabled.
    view_.HideNews();
    view_.SetNextEnabled(false);
    return;
  }
  started_ = true;
  view_.SetHeadings(kSearchingHeading, kSearchingBody);
  ports_.http.Get(HttpRequest{ports_.updateFile},
                  [this](HttpResponse response) { Finished(response); });
}

void UpdateCheck::DownloadClicked() {
  if (!ports_.shell.Open(kDownloadAddress))
    view_.SetStatus(std::string(kCannotOpen) + std::string(kDownloadAddress));
}

void UpdateCheck::Finished(const HttpResponse& response) {
  if (response.failure) {
    view_.SetStatus(FailureText(*response.failure));
    return;
  }
  ShowAnswer(response.body);
  // Any answer, including a server fault, disables Next; only a request failure leaves it enabled.
  view_.SetNextEnabled(false);
}

void UpdateCheck::ShowAnswer(const std::string& body) {
  const auto items = SplitUpdateItems(body);
  if (items.empty()) {
    view_.SetHeadings(kServerFaultHeading, kServerFaultBody);
    return;
  }
  const auto newest = ReadBuildNumber(items.front());
  if (!newest) {
    view_.SetStatus(kBadBuildNumber);
    view_.SetHeadings(kServerFaultHeading, kServerFaultBody);
    return;
  }
  // A newest build equal to or below our own counts as up to date; for example, 217 against an own
  // build of 217 shows the up-to-date headings.
  if (*newest <= kOwnBuild) {
    view_.SetHeadings(kUpToDateHeading, kUpToDateBody);
    return;
  }
  std::vector<std::string> news;
  // The news is every item after the first; a file with only a build number shows an empty list.
  for (auto item = items.begin() + 1; item != items.end(); ++item)
    news.push_back(NewsLine(ports_.codec, *item));
  view_.ShowNews(news);
  view_.ShowDownloadButton();
  view_.SetHeadings(kNewerHeading, kNewerBody);
}

}  // namespace tallyra::update
