#pragma once
// The small button beside the IP address: the label takes the detector's
// current address, and that text goes to the clipboard.

#include "common/platform/Clipboard.h"
#include "tallyra/core/DetectorPort.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/MessageView.h"

namespace tallyra::netviews {

class CopyAddressCommand {
 public:
  CopyAddressCommand(const core::DetectorPort& detector, core::LabelBoard& labels,
                     Clipboard& clipboard, core::MessageView& messages)
      : detector_(detector), labels_(labels), clipboard_(clipboard), messages_(messages) {}

  void Run();

 private:
  const core::DetectorPort& detector_;
  core::LabelBoard& labels_;
  Clipboard& clipboard_;
  core::MessageView& messages_;
};

}  // namespace tallyra::netviews
