#pragma once
// The "LiveUpdate" dialog's logic. Shown, it greets; "下一步(&N)" fetches
// the update file and ends in one of four states: a newer build with its
// news and "下载新版本", up to date, server fault (no items, or a first
// item that is no build number), or a request error in the status line.
// Each dialog is a fresh check.

#include <cstdint>
#include <string_view>

#include "common/platform/Shell.h"
#include "common/platform/TextCodec.h"
#include "tallyra/update/HttpClient.h"
#include "tallyra/update/UpdateCheckView.h"

namespace tallyra::update {

// This program's build and version, as its version information gives them.
inline constexpr std::int32_t kOwnBuild = TALLYRA_BUILD_NUMBER;
inline constexpr std::string_view kOwnVersion = "Version " TALLYRA_VERSION_TEXT;

// The status line's text for a failed request.
std::string FailureText(const HttpFailure& failure);

struct UpdateCheckPorts {
  HttpClient& http;
  const TextCodec& codec;
  Shell& shell;
  HttpAddress updateFile;
};

class UpdateCheck {
 public:
  UpdateCheck(UpdateCheckView& view, UpdateCheckPorts ports);
  // A request still running is cancelled: the dialog is gone.
  ~UpdateCheck();
  UpdateCheck(const UpdateCheck&) = delete;
  UpdateCheck& operator=(const UpdateCheck&) = delete;

  void Shown();
  void NextClicked();
  void DownloadClicked();

 private:
  void Finished(const HttpResponse& response);
  void ShowAnswer(const std::string& body);

  UpdateCheckView& view_;
  UpdateCheckPorts ports_;
  bool started_ = false;
};

}  // namespace tallyra::update
