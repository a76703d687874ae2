#pragma once
// The main window's skinned message box.

#include <string_view>

namespace tallyra::core {

enum class MessageType { Warning, Error, Information, Confirmation };
enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

class MessageView {
 public:
  virtual ~MessageView() = default;
  // Modal: returns the answer.
  virtual MessageResult ShowMessage(MessageType type, MessageButtons buttons,
                                    std::string_view text) = 0;
  // A warning with one OK button, shown once the window has finished what it
  // is doing: the caller goes on at once, and the meter counts while the box
  // is open. A warning already waiting or open is not shown twice.
  virtual void ShowWarningLater(std::string_view text) = 0;
};

}  // namespace tallyra::core
