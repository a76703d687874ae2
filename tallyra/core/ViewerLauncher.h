#pragma once
// Starts the records viewer on one of its four views.

#include <string>
#include <string_view>

#include "common/platform/ProgramStarter.h"

namespace tallyra::core {

class ViewerLauncher {
 public:
  // `viewerPath`: the viewer's full path, beside the running program.
  ViewerLauncher(ProgramStarter& programs, std::string viewerPath)
      : programs_(programs), viewerPath_(std::move(viewerPath)) {}

  void ViewToday() { Start("1"); }
  void ViewThisMonth() { Start("2"); }
  void ViewThisYear() { Start("3"); }
  void ViewAll() { Start("0"); }

 private:
  void Start(std::string_view argument) { programs_.StartMaximized(viewerPath_, argument); }

  ProgramStarter& programs_;
  std::string viewerPath_;
};

}  // namespace tallyra::core
