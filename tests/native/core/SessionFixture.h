#pragma once
// The main form after its creation sequence, with helpers to go online and
// offline and to let time pass, for the session and tick tests.

#include <string>
#include <vector>

#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {

class SessionTest : public WindowLifeTest {
 protected:
  // Created and started (defaults: 50 hours, the month ends on 21 March),
  // with the logs of the start cleared.
  MainForm& Form() {
    MainForm& form = WindowLifeTest::Form();
    if (!started_) {
      started_ = true;
      form.RunCreationSequence();
      view.log.clear();
      window.events.clear();
    }
    return form;
  }

  void Connect(int index = -1) { Form().Session().OnConnected(index); }
  void Disconnect() {
    detector.ip = "0.0.0.0";
    Form().Session().OnDisconnected(-1);
  }
  void TickAfter(std::uint32_t milliseconds) {
    clock.AdvanceMs(milliseconds);
    Form().Session().OnMeterTick();
  }

  static std::string ControlLine(Control control, bool visible) {
    return "control " + std::to_string(static_cast<int>(control)) + (visible ? " 1" : " 0");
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

 private:
  bool started_ = false;
};

}  // namespace tallyra::core
