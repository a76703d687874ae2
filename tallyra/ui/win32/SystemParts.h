#pragma once
// What the main window's life needs from the system beside its window.

#include "tallyra/core/WindowParts.h"

namespace tallyra::ui::win32 {

class SystemParts : public core::WindowParts {
 public:
  std::string LocalHostName() override;
  void TerminateProcessNow() override;
};

}  // namespace tallyra::ui::win32
