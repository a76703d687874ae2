/*
 * Opens the fixed WebLinks targets through the shell, and logs the target whenever the shell
 * refuses it.
 */
#include "tallyra/core/WebCommands.h"

#include <string>

#include "tallyra/core/WebLinks.h"

namespace tallyra::core {

void WebCommands::OpenHelp() { Open(kHelpPage); }

void WebCommands::OpenHomePage() { Open(kHomePage); }

void WebCommands::MailSupport() { Open(kSupportMail); }

void WebCommands::OpenAboutLink(std::size_t index) {
  // An index past the end of kAboutLinks opens nothing and logs nothing.
  if (index < kAboutLinks.size()) Open(kAboutLinks[index].target);
}

void WebCommands::Open(std::string_view target) {
  if (!shell_.Open(target)) eventLog_.Add("无法打开" + std::string(target));
}

}  // namespace tallyra::core
