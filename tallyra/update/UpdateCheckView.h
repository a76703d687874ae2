#pragma once
// The "LiveUpdate" dialog as its logic drives it.

#include <string>
#include <string_view>
#include <vector>

namespace tallyra::update {

class UpdateCheckView {
 public:
  virtual ~UpdateCheckView() = default;
  // The two lines on the header band.
  virtual void SetHeadings(std::string_view heading, std::string_view body) = 0;
  // The status line at the bottom.
  virtual void SetStatus(std::string_view text) = 0;
  // The panel listing what is new, shown with these lines.
  virtual void ShowNews(const std::vector<std::string>& lines) = 0;
  virtual void HideNews() = 0;
  // "下一步(&N)"
  virtual void SetNextEnabled(bool enabled) = 0;
  // "下载新版本" in place of "下一步(&N)".
  virtual void ShowDownloadButton() = 0;
};

}  // namespace tallyra::update
