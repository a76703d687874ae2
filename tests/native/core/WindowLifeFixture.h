#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/native/core/MainWindowFixture.h"

namespace tallyra::core {

using OnlineSwitch = fakes::FakeDetectorPort;

// The main window logic with a recording view, window and parts that all log into
// one sequence.
class WindowLifeTest : public MainWindowTest {
 protected:
  static std::string LabelLine(Label label, const std::string& text) {
    return "label " + std::to_string(static_cast<int>(label)) + " " + text;
  }
  // Whether `expected` appears in the log in this order (other calls may
  // come between them).
  ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& expected) const {
    auto at = view.log.begin();
    for (const std::string& line : expected) {
      at = std::find(at, view.log.end(), line);
      if (at == view.log.end())
        return ::testing::AssertionFailure() << "missing or out of order: " << line;
      ++at;
    }
    return ::testing::AssertionSuccess();
  }
  // Event-log lines as added, oldest first, without their date and time.
  std::vector<std::string> EventTexts() const {
    std::vector<std::string> texts;
    for (auto it = window.events.rbegin(); it != window.events.rend(); ++it) {
      const auto afterDate = it->find(' ');
      texts.push_back(it->substr(it->find(' ', afterDate + 1) + 1));
    }
    return texts;
  }
  int Recorded() const { return static_cast<int>(store.records.size()); }
  bool Logged(const std::string& line) const {
    return std::find(view.log.begin(), view.log.end(), line) != view.log.end();
  }
};

}  // namespace tallyra::core
