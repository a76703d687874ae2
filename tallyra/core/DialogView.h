#pragma once
// The main window's dialogs: file choice and the about box.

#include <optional>
#include <string>
#include <string_view>

namespace tallyra::core {

class DialogView {
 public:
  virtual ~DialogView() = default;
  // The chosen file, nothing when the dialog was cancelled. `filter` as
  // "文本文件(*.txt)|*.txt": a description and its pattern, '|' between.
  virtual std::optional<std::string> AskSavePath(std::string_view title,
                                                 std::string_view filter) = 0;
  virtual std::optional<std::string> AskOpenPath(std::string_view title,
                                                 std::string_view filter) = 0;
  // Modal; returns when it is closed.
  virtual void ShowAboutBox() = 0;
};

}  // namespace tallyra::core
