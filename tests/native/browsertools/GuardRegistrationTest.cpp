#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeLibraries.h"
#include "common/fakes/MemoryFileSystem.h"
#include "tallyra/browsertools/GuardRegistration.h"

namespace tallyra::browsertools {
namespace {

constexpr const char* kGuard = "C:\\Tallyra\\Pagewarden.dll";

class SilentLogView : public core::EventLogView {
 public:
  void InsertEventLineAtTop(std::string_view) override {}
  void DeleteEventLine(int) override {}
  void ClearEventLines() override {}
};

class GuardRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override { files.Put(kGuard, "MZ"); }
  // The event log's lines without their date and time, oldest first.
  std::vector<std::string> Logged() const {
    std::vector<std::string> texts;
    for (const std::string& line : log.Lines()) {
      const std::size_t text = line.find(' ', line.find(' ') + 1) + 1;
      texts.insert(texts.begin(), line.substr(text));
    }
    return texts;
  }

  fakes::MemoryFileSystem files;
  fakes::FakeLibraries libraries;
  fakes::FakeClock clock;
  fakes::FakeRegionalSettings regional;
  SilentLogView logView;
  core::EventLog log{clock, regional, logView};
  GuardRegistration guard{libraries, files, log, kGuard};
};

TEST_F(GuardRegistrationTest, OnlineCallsTheRegisterExportOfflineTheUnregisterOneEachInItsOwnLoad) {
  libraries.libraries[kGuard] = {{{"DllRegisterServer", 0}, {"DllUnregisterServer", 1}}};
  guard.SetRegistered(true);
  guard.SetRegistered(false);
  const std::string g = kGuard;
  EXPECT_EQ(
      libraries.journal,
      (std::vector<std::string>{"load " + g, "call " + g + " DllRegisterServer", "free " + g,
                                "load " + g, "call " + g + " DllUnregisterServer", "free " + g}));
  EXPECT_TRUE(Logged().empty()) << "S_FALSE is a success";
}

TEST_F(GuardRegistrationTest, WithoutTheGuardsFileNothingIsLoadedAndNothingSaid) {
  files.Remove(kGuard);
  guard.SetRegistered(true);
  guard.SetRegistered(false);
  EXPECT_TRUE(libraries.journal.empty());
  EXPECT_TRUE(Logged().empty());
}

TEST_F(GuardRegistrationTest, AFailureIsNamedInTheEventLogOncePerCall) {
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
    log.Clear();
    guard.SetRegistered(c.registered);
    EXPECT_EQ(Logged(), std::vector<std::string>{c.line});
  }
}

}  // namespace
}  // namespace tallyra::browsertools
