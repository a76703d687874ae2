#pragma once

#include <string_view>

namespace tallyra {

// Starting another program of the suite.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts `program` (a full path) with one argument, its window maximised.
  // The path is passed as the program itself, never parsed out of a command
  // line, so a folder with blanks cannot start anything else. False when
  // the program could not be started.
  [[nodiscard]] virtual bool StartMaximized(std::string_view program, std::string_view argument) = 0;
};

}  // namespace tallyra
