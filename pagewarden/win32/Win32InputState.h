/*
 * An InputState read directly from the system's cursor, window and keyboard state.
 */
#pragma once

#include "pagewarden/GuardPorts.h"

namespace tallyra::pagewarden::win32 {

class Win32InputState : public InputState {
 public:
  std::string ClassNameUnderCursor() override;
  short AsyncKeyState(Key key) override;
};

}  // namespace tallyra::pagewarden::win32
