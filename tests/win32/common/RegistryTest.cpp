// Against the real registry of the test prefix, under a test key only.
#include "common/win32/Win32Registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "common/win32/Wide.h"
#include "tests/contracts/RegistryContract.h"

namespace tallyra::win32 {
namespace {

class Win32RegistryTest : public ::testing::Test {
 protected:
  // Asserts that the test key is gone first, so leftovers from an earlier run that ended before
  // TearDown cannot reach the test.
  void SetUp() override { ASSERT_TRUE(registry.DeleteKeyTree(RegistryRoot::CurrentUser, kBase)); }
  void TearDown() override { registry.DeleteKeyTree(RegistryRoot::CurrentUser, kBase); }

  // Asks the registry API itself rather than Win32Registry, so the test sees what the system
  // holds.
  static bool SystemHasKey(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ToWide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  // All tests stay under this key in the current user's hive, which is deleted with its subkeys
  // before and after each test.
  static constexpr const char* kBase = "Software\\TallyraTest\\Registry";
  const std::string kKey = std::string(kBase) + "\\Tallyra";
  Win32Registry registry;
};

TEST_F(Win32RegistryTest, CreatesTheKeyInTheSystemOnlyWhenAsked) {
  // Opening without create gives null and must leave no key behind.
  EXPECT_EQ(registry.OpenKey(RegistryRoot::CurrentUser, kKey, false), nullptr);
  EXPECT_FALSE(SystemHasKey(kKey));
  EXPECT_NE(registry.OpenKey(RegistryRoot::CurrentUser, kKey, true), nullptr);
  EXPECT_TRUE(SystemHasKey(kKey));
  EXPECT_TRUE(registry.DeleteKeyTree(RegistryRoot::CurrentUser, kKey));
  EXPECT_FALSE(SystemHasKey(kKey));
}

// Booleans are DWORDs, and any non-zero DWORD is true.
TEST_F(Win32RegistryTest, BooleansAreDwords) {
  auto key = registry.OpenKey(RegistryRoot::CurrentUser, kKey, true);
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->WriteBool("Hide", true));
  DWORD seven = 7;
  // The system writes 7 directly, a value WriteBool never produces, for ReadBool to read.
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, ToWide(kKey).c_str(), L"Seven", REG_DWORD, &seven,
                            sizeof seven),
            ERROR_SUCCESS);
  EXPECT_EQ(key->ReadBool("Seven"), true);
  DWORD type = 0, data = 0, size = sizeof data;
  // RRF_RT_ANY accepts any type, so the checks below are what prove Hide was stored as a DWORD of
  // 1.
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, ToWide(kKey).c_str(), L"Hide", RRF_RT_ANY, &type, &data,
                         &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(data, 1u);
}

struct Win32RegistrySubject {
  Win32Registry registry;
};

}  // namespace
}  // namespace tallyra::win32

namespace tallyra::contracts {

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, RegistryContract, win32::Win32RegistrySubject);

}  // namespace tallyra::contracts
