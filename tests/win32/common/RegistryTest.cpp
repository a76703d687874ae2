// Against the real registry of the test prefix, under a test key only.
#include "common/win32/Win32Registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "common/win32/Wide.h"

namespace tallyra::win32 {
namespace {

class Win32RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(registry.DeleteKeyTree(RegistryRoot::CurrentUser, kBase)); }
  void TearDown() override { registry.DeleteKeyTree(RegistryRoot::CurrentUser, kBase); }

  static bool SystemHasKey(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ToWide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  static constexpr const char* kBase = "Software\\TallyraTest\\Registry";
  const std::string kKey = std::string(kBase) + "\\Tallyra";
  Win32Registry registry;
};

TEST_F(Win32RegistryTest, OpensWithoutCreatingOnlyWhatExists) {
  EXPECT_EQ(registry.OpenKey(RegistryRoot::CurrentUser, kKey, false), nullptr);
  EXPECT_FALSE(SystemHasKey(kKey));
  EXPECT_NE(registry.OpenKey(RegistryRoot::CurrentUser, kKey, true), nullptr);
  EXPECT_TRUE(SystemHasKey(kKey));
  EXPECT_NE(registry.OpenKey(RegistryRoot::CurrentUser, kKey, false, RegistryAccess::ReadOnly),
            nullptr);
  // A leading backslash names the same key.
  EXPECT_NE(registry.OpenKey(RegistryRoot::CurrentUser, "\\" + kKey, false), nullptr);
}

TEST_F(Win32RegistryTest, WritesAndReadsTextAndBooleans) {
  auto key = registry.OpenKey(RegistryRoot::CurrentUser, kKey, true);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ReadString("Path"), "");
  EXPECT_EQ(key->ReadBool("Hide"), std::nullopt);
  EXPECT_FALSE(key->ValueExists("Path"));

  ASSERT_TRUE(key->WriteString("Path", "C:\\程序\\Tallyra.exe"));
  ASSERT_TRUE(key->WriteBool("Hide", true));
  ASSERT_TRUE(key->WriteBool("Off", false));
  auto again = registry.OpenKey(RegistryRoot::CurrentUser, kKey, false, RegistryAccess::ReadOnly);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ReadString("path"), "C:\\程序\\Tallyra.exe");
  EXPECT_EQ(again->ReadBool("Hide"), true);
  EXPECT_EQ(again->ReadBool("Off"), false);
  // Text is not a boolean and a boolean is not text.
  EXPECT_EQ(again->ReadBool("Path"), std::nullopt);
  EXPECT_EQ(again->ReadString("Hide"), "");
  EXPECT_FALSE(again->WriteString("Path", "x"));  // opened read-only

  // Booleans are DWORDs, and any non-zero DWORD is true.
  DWORD seven = 7;
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, ToWide(kKey).c_str(), L"Seven", REG_DWORD, &seven,
                            sizeof seven),
            ERROR_SUCCESS);
  EXPECT_EQ(again->ReadBool("Seven"), true);
  DWORD type = 0, data = 0, size = sizeof data;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, ToWide(kKey).c_str(), L"Hide", RRF_RT_ANY, &type, &data,
                         &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(data, 1u);

  EXPECT_TRUE(key->DeleteValue("Path"));
  EXPECT_FALSE(key->ValueExists("Path"));
  EXPECT_EQ(key->ReadString("Path"), "");
  EXPECT_FALSE(key->DeleteValue("Path"));
}

TEST_F(Win32RegistryTest, DeletesAKeyWithAllItsSubkeys) {
  auto deep = registry.OpenKey(RegistryRoot::CurrentUser, kKey + "\\A\\B", true);
  ASSERT_NE(deep, nullptr);
  ASSERT_TRUE(deep->WriteString("x", "y"));
  deep.reset();
  auto sibling = registry.OpenKey(RegistryRoot::CurrentUser, std::string(kBase) + "\\Kept", true);
  ASSERT_NE(sibling, nullptr);

  EXPECT_TRUE(registry.DeleteKeyTree(RegistryRoot::CurrentUser, "\\" + kKey));
  EXPECT_FALSE(SystemHasKey(kKey));
  EXPECT_TRUE(SystemHasKey(std::string(kBase) + "\\Kept"));
  EXPECT_TRUE(registry.DeleteKeyTree(RegistryRoot::CurrentUser, kKey));  // already gone

  // An empty path would be the whole of HKEY_CURRENT_USER.
  EXPECT_FALSE(registry.DeleteKeyTree(RegistryRoot::CurrentUser, ""));
  EXPECT_FALSE(registry.DeleteKeyTree(RegistryRoot::CurrentUser, "\\"));
  EXPECT_TRUE(SystemHasKey(std::string(kBase) + "\\Kept"));
}

}  // namespace
}  // namespace tallyra::win32
