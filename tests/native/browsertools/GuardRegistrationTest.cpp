/*
 * Drives GuardRegistration against in-memory files, libraries and registry, and checks two
 * outputs: the fake loader's journal of loads, export calls and frees, and the event log's lines.
 * Each SetRegistered call handles one direction and runs in its own load: true calls the register
 * export, false the unregister one. A missing guard file means no load and no log line. Failures
 * are logged once per call, except a denied write to the machine's classes, which is logged once
 * for the object's whole run. A class already recorded as installed for all users from this same
 * path is left untouched.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeLibraries.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/fakes/MemoryRegistry.h"
#include "tallyra/browsertools/GuardRegistration.h"

namespace tallyra::browsertools {
namespace {

// The guard's path; SetUp puts a file here, and the class key's InstalledForAllUsers value is
// compared against it.
constexpr const char* kGuard = "C:\\Tallyra\\Pagewarden.dll";
constexpr const char* kMachineClasses = "SOFTWARE\\Classes";
constexpr const char* kMachineClassKey =
    "SOFTWARE\\Classes\\CLSID\\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}";

// Discards every view update, so the tests read only the lines the EventLog itself keeps.
class SilentLogView : public core::EventLogView {
 public:
  void InsertEventLineAtTop(std::string_view) override {}
  void DeleteEventLine(int) override {}
  void ClearEventLines() override {}
};

class GuardRegistrationTest : public ::testing::Test {
 protected:
  // The file content only has to exist. The machine classes key is created up front so a test can
  // deny writes below it or open a class key under it.
  void SetUp() override {
    files.Put(kGuard, "MZ");
    ASSERT_TRUE(registry.OpenKey(RegistryRoot::LocalMachine, kMachineClasses, true));
  }
  // The event log's lines without their date and time, oldest first.
  std::vector<std::string> Logged() const {
    std::vector<std::string> texts;
    for (const std::string& line : log.Lines()) {
      // Skips the date and the time by starting one past the second space, as in "D T text". With
      // no spaces, both finds give npos, and npos + 1 wraps to 0, so the whole line is kept.
      const std::size_t text = line.find(' ', line.find(' ') + 1) + 1;
      // Inserting each line at the front reverses the order that Lines() yields.
      texts.insert(texts.begin(), line.substr(text));
    }
    return texts;
  }

  fakes::MemoryFileSystem files;
  fakes::FakeLibraries libraries;
  fakes::MemoryRegistry registry;
  fakes::FakeClock clock;
  fakes::FakeRegionalSettings regional;
  SilentLogView logView;
  // Members are built in declaration order, so the clock, regional settings and view must be
  // declared above the log, and the log above the guard.
  core::EventLog log{clock, regional, logView};
  GuardRegistration guard{libraries, files, registry, log, kGuard};
};

TEST_F(GuardRegistrationTest, OnlineCallsTheRegisterExportOfflineTheUnregisterOneEachInItsOwnLoad) {
  // Maps each export name to the value it returns. The unregister export returns 1, which the last
  // assertion counts as success, so no line is logged.
  libraries.libraries[kGuard] = {{{"DllRegisterServer", 0}, {"DllUnregisterServer", 1}}};
  guard.SetRegistered(true);
  guard.SetRegistered(false);
  // The journal shows two separate load, call and free runs rather than one load shared by both
  // calls.
  const std::string g = kGuard;
  EXPECT_EQ(
      libraries.journal,
      (std::vector<std::string>{"load " + g, "call " + g + " DllRegisterServer", "free " + g,
                                "load " + g, "call " + g + " DllUnregisterServer", "free " + g}));
  EXPECT_TRUE(Logged().empty()) << "S_FALSE is a success";
}

TEST_F(GuardRegistrationTest, WithoutTheGuardsFileNothingIsLoadedAndNothingSaid) {
  // With the file gone, neither direction reaches the loader.
  files.Remove(kGuard);
  guard.SetRegistered(true);
  guard.SetRegistered(false);
  EXPECT_TRUE(libraries.journal.empty());
  EXPECT_TRUE(Logged().empty());
}

TEST_F(GuardRegistrationTest, AFailureIsNamedInTheEventLogOncePerCall) {
  // The first library fails to load with the code the expected line quotes. The second lacks the
  // unregister export. The last two return failing codes that are logged in hexadecimal.
  const struct {
    fakes::FakeLibraries::Library library;
    bool registered;
    const char* line;
  } cases[] = {
      {{{}, 193}, true, "浏览器卫士注册失败：无法载入 Pagewarden.dll（错误 193）系统说明"},
      {{{{"DllRegisterServer", 0}}},
       false,
       "浏览器卫士注销失败：Pagewarden.dll 没有 DllUnregisterServer"},
      {{{{"DllRegisterServer", static_cast<std::int32_t>(0x80070005u)}}},
       true,
       "浏览器卫士注册失败：0x80070005"},
      {{{{"DllUnregisterServer", static_cast<std::int32_t>(0x8002801Cu)}}},
       false,
       "浏览器卫士注销失败：0x8002801C"},
  };
  for (const auto& c : cases) {
    libraries.libraries[kGuard] = c.library;
    // The log is cleared for each case, so exactly one expected line shows that each failing call
    // is logged once.
    log.Clear();
    guard.SetRegistered(c.registered);
    EXPECT_EQ(Logged(), std::vector<std::string>{c.line});
  }
}

// Seven calls in all, three on/off pairs and a final off, yet a single line in the log.
TEST_F(GuardRegistrationTest, WithoutTheRightsToTheMachinesClassesTheFailureIsToldOnceARun) {
  // A standard account: HKEY_CLASSES_ROOT writes land in the machine's
  // classes, which it may read but not write.
  registry.DenyWrites(RegistryRoot::LocalMachine, kMachineClasses);
  // The register export returns the code that the guard treats as the denied write, so every
  // register call fails the same way.
  libraries.libraries[kGuard] = {
      {{"DllRegisterServer", static_cast<std::int32_t>(0x80040201u)}, {"DllUnregisterServer", 0}}};
  for (int session = 0; session < 3; ++session) {
    guard.SetRegistered(true);
    guard.SetRegistered(false);
  }
  guard.SetRegistered(false);  // the exit
  const std::vector<std::string> logged = Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0],
            "浏览器卫士注册失败：当前帐户没有写入本机（所有用户）注册的权限，浏览器卫士不会生效。"
            "请再次运行安装程序，选择“浏览器卫士（所有用户）”，并在询问时允许以管理员身份运行。"
            "本次运行不再提示。");
}

TEST_F(GuardRegistrationTest, AClassRegisteredForEveryUserFromThisFileIsLeftAsItIs) {
  libraries.libraries[kGuard] = {{{"DllRegisterServer", 0}, {"DllUnregisterServer", 0}}};
  // The class key under the machine's CLSID, where the InstalledForAllUsers value records which
  // file registered the class for every user.
  auto classKey = registry.OpenKey(RegistryRoot::LocalMachine, kMachineClassKey, true);
  ASSERT_TRUE(classKey);
  const struct {
    const char* registeredFor;
    bool leftAlone;
  } cases[] = {
      {"c:\\tallyra\\PAGEWARDEN.DLL", true},  // letter case is no difference on Windows
      {"C:\\Other\\Pagewarden.dll", false},   // another copy's: this one registers its own
      {"", false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(classKey->WriteString("InstalledForAllUsers", c.registeredFor));
    // The journal is cleared per case, so its emptiness reflects only this on/off pair.
    libraries.journal.clear();
    guard.SetRegistered(true);
    guard.SetRegistered(false);
    // Left alone means neither call loaded the library. Another path or an empty value leads to a
    // normal register and unregister.
    EXPECT_EQ(libraries.journal.empty(), c.leftAlone) << c.registeredFor;
  }
  // Neither a skipped registration nor a successful one writes to the log.
  EXPECT_TRUE(Logged().empty());
}

}  // namespace
}  // namespace tallyra::browsertools
