#pragma once
// What the guard needs from the browser and the desktop around it.

#include <string>
#include <string_view>

namespace tallyra::pagewarden {

// Where the guard's notices and beeps go.
class GuardOutlet {
 public:
  virtual ~GuardOutlet() = default;
  // One guard notice to the main window: the text in the ANSI code page.
  virtual void SendNotice(std::string_view ansiText) = 0;
  virtual void Beep() = 0;
};

// One browser event as the guard acts on it.
class BrowserEvent {
 public:
  virtual ~BrowserEvent() = default;
  // The event's cancel flag.
  virtual void SetCancel(bool cancel) = 0;
  // Closes the browser window the event concerns.
  virtual void QuitBrowser() = 0;
};

enum class Key { LeftButton, Shift };

// The pointer and keys, for telling a window the user asked for.
class InputState {
 public:
  virtual ~InputState() = default;
  // The class name of the window under the cursor, ANSI, empty when none.
  virtual std::string ClassNameUnderCursor() = 0;
  // The key's asynchronous state: not 0 when held now or pressed since the
  // previous query, so reading it has an effect of its own.
  virtual short AsyncKeyState(Key key) = 0;
};

}  // namespace tallyra::pagewarden
