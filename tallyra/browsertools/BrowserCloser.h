#pragma once
// "&Kill IE": ends every process whose file is iexplore.exe, in any letter
// case, after asking. A name that merely contains it is left alone.

#include "common/platform/ProcessControl.h"
#include "tallyra/core/MessageView.h"

namespace tallyra::browsertools {

class BrowserCloser {
 public:
  BrowserCloser(ProcessControl& processes, core::MessageView& messages)
      : processes_(processes), messages_(messages) {}

  void CloseAll();

 private:
  ProcessControl& processes_;
  core::MessageView& messages_;
};

}  // namespace tallyra::browsertools
