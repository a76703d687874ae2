#pragma once
// The main window's skinned, modal message box.

#include <string_view>

namespace tallyra::core {

enum class MessageType { Warning, Error, Information, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo };
// Yes answers Ok, No answers Cancel.
enum class MessageResult { Ok, Cancel };

class MessageView {
 public:
  virtual ~MessageView() = default;
  virtual MessageResult ShowMessage(MessageType type, MessageButtons buttons,
                                    std::string_view text) = 0;
};

}  // namespace tallyra::core
