/*
 * Win32 implementation of the core's immediate process exit.
 */
#pragma once

#include "tallyra/core/ProcessExit.h"

namespace tallyra::ui::win32 {

class Win32ProcessExit : public core::ProcessExit {
 public:
  void TerminateNow() override;
};

}  // namespace tallyra::ui::win32
