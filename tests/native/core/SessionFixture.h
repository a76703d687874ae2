#pragma once
// The main window logic after its creation sequence, with helpers to go online and
// offline and to let time pass, for the session and tick tests.

#include <string>
#include <vector>

#include "tests/native/core/WindowLifeFixture.h"

namespace tallyra::core {

class SessionTest : public WindowLifeTest {
 protected:
  // Created and started (defaults: 50 hours, the month ends on 21 March),
  // with the logs of the start cleared.
  MainWindowLogic& Logic() {
    MainWindowLogic& logic = WindowLifeTest::Logic();
    if (!started_) {
      started_ = true;
      logic.Life().RunCreationSequence();
      view.log.clear();
      window.events.clear();
    }
    return logic;
  }

  void Connect(int index = -1) { Logic().Session().OnConnected(index); }
  void Disconnect() {
    detector.ip = "0.0.0.0";
    Logic().Session().OnDisconnected(-1);
  }
  void TickAfter(std::uint32_t milliseconds) {
    clock.AdvanceMs(milliseconds);
    Logic().Session().OnMeterTick();
  }

  static std::string ControlLine(Control control, bool visible) {
    return "control " + std::to_string(static_cast<int>(control)) + (visible ? " 1" : " 0");
  }

 private:
  bool started_ = false;
};

}  // namespace tallyra::core
