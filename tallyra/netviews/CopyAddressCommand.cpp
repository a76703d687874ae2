/*
 * Stores the detector's current IP address on the IpAddress label, then copies the label's text
 * rather than the raw value to the clipboard, with a warning when that fails.
 */
#include "tallyra/netviews/CopyAddressCommand.h"

namespace tallyra::netviews {

void CopyAddressCommand::Run() {
  labels_.Set(core::Label::IpAddress, detector_.IpAddress());
  if (!clipboard_.SetText(labels_.Text(core::Label::IpAddress)))
    messages_.ShowMessage(core::MessageType::Warning, core::MessageButtons::Ok,
                          "无法把IP地址复制到剪贴板。");
}

}  // namespace tallyra::netviews
