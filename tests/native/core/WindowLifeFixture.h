#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tallyra/core/fakes/RecordingWindow.h"
#include "tests/native/core/MainFormFixture.h"

namespace tallyra::core {

// The main form with a recording window and parts that log into the same
// sequence as the recording view.
class WindowLifeTest : public MainFormTest {
 protected:
  MainForm& Life() {
    Form().AttachWindow(window, parts);
    return Form();
  }
  static std::string LabelLine(Label label, const std::string& text) {
    return "label " + std::to_string(static_cast<int>(label)) + " " + text;
  }
  // Whether `expected` appears in the log in this order (other calls may
  // come between them).
  ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& expected) const {
    auto at = view.log.begin();
    for (const std::string& line : expected) {
      at = std::find(at, view.log.end(), line);
      if (at == view.log.end()) return ::testing::AssertionFailure() << "missing or out of order: " << line;
      ++at;
    }
    return ::testing::AssertionSuccess();
  }
  bool Logged(const std::string& line) const {
    return std::find(view.log.begin(), view.log.end(), line) != view.log.end();
  }

  fakes::RecordingWindow window{view.log};
  fakes::RecordingParts parts{view.log};
};

}  // namespace tallyra::core
