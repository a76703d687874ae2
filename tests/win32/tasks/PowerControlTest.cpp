// The test stand-in for shutting down: chosen by the environment, it records
// the call and never reaches the system.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/win32/Wide.h"
#include "tallyra/tasks/win32/Win32PowerControl.h"
#include "tests/win32/common/TempFolder.h"

namespace tallyra::tasks::win32 {
namespace {

// Reads the whole file as bytes, so the "\r\n" endings stay as written; gives an empty string when
// the file cannot be opened.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PowerControl, EnvironmentSwapsInTheRecorder) {
  tallyra::win32::TempFolder folder;
  const std::string log = folder.File("power.log");
  // The variable is set only around MakePowerControl and removed at once after it, so the choice
  // is made when the object is created and later tests start without it.
  ASSERT_TRUE(SetEnvironmentVariableW(kPowerLogVariable, tallyra::win32::ToWide(log).c_str()));
  auto power = MakePowerControl();
  SetEnvironmentVariableW(kPowerLogVariable, nullptr);
  ASSERT_NE(dynamic_cast<PowerCallRecorder*>(power.get()), nullptr);
  EXPECT_TRUE(power->PowerOff().accepted);
  EXPECT_TRUE(power->Restart().accepted);
  // Each call adds one line ending in "\r\n", in the order of the calls.
  EXPECT_EQ(ReadFile(log), "power off\r\nrestart\r\n");
}

TEST(PowerControl, WithoutTheVariableTheSystemIsAsked) {
  SetEnvironmentVariableW(kPowerLogVariable, nullptr);
  auto power = MakePowerControl();
  EXPECT_NE(dynamic_cast<Win32PowerControl*>(power.get()), nullptr);  // never called here
}

TEST(PowerControl, RecorderThatCannotWriteSaysSo) {
  // The folder does not exist, so the write fails and the result must carry both a refusal and an
  // error text.
  PowerCallRecorder recorder(L"Z:\\no such folder\\power.log");
  const MachineResult result = recorder.PowerOff();
  EXPECT_FALSE(result.accepted);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace tallyra::tasks::win32
