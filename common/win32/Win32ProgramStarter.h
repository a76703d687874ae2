#pragma once

#include "common/platform/ProgramStarter.h"

namespace tallyra::win32 {

// CreateProcess with the program named on its own and quoted again in the
// command line the child sees as its arguments.
class Win32ProgramStarter : public ProgramStarter {
 public:
  bool StartMaximized(std::string_view program, std::string_view argument) override;
};

}  // namespace tallyra::win32
