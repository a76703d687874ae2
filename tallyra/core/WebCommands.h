#pragma once
// "帮助", "访问Quorvex", "&Email" and the about box's links: each opens its
// address with the shell's default handler. A refusal is logged.

#include <string_view>

#include "common/platform/Shell.h"
#include "tallyra/core/EventLog.h"

namespace tallyra::core {

class WebCommands {
 public:
  WebCommands(Shell& shell, EventLog& eventLog) : shell_(shell), eventLog_(eventLog) {}

  void OpenHelp();
  void OpenHomePage();
  void MailSupport();
  // A link of the about box, by its index in kAboutLinks.
  void OpenAboutLink(std::size_t index);

 private:
  void Open(std::string_view target);

  Shell& shell_;
  EventLog& eventLog_;
};

}  // namespace tallyra::core
