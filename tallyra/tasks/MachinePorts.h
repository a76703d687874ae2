#pragma once
// What a confirmed task does to the machine and the program.

#include <optional>
#include <string>

namespace tallyra::tasks {

struct MachineResult {
  bool accepted = false;
  std::string error;  // why not, when refused
};

class PowerControl {
 public:
  virtual ~PowerControl() = default;
  // Forced power-off and forced restart, with the shutdown privilege.
  [[nodiscard]] virtual MachineResult PowerOff() = 0;
  [[nodiscard]] virtual MachineResult Restart() = 0;
};

// The dial-up connection chosen in the main window's connection list.
class ConnectionHangUp {
 public:
  virtual ~ConnectionHangUp() = default;
  virtual std::optional<int> ChosenConnection() const = 0;
  [[nodiscard]] virtual MachineResult HangUpEntry(int index) = 0;
};

class ProgramQuit {
 public:
  virtual ~ProgramQuit() = default;
  // Ends the program by its quit command once the current handler returned.
  virtual void QuitSoon() = 0;
};

struct MachinePorts {
  PowerControl& power;
  ConnectionHangUp& hangUp;
  ProgramQuit& quit;
};

}  // namespace tallyra::tasks
