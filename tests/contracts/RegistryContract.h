#pragma once
// What every Registry does, run against the in-memory one natively and the
// system's under Wine, so the fake cannot drift from what it stands for.
// `Subject` holds `registry`; every case works under one test key of the
// current user. Instantiate with
// INSTANTIATE_TYPED_TEST_SUITE_P(Name, RegistryContract, Subject).

#include <gtest/gtest.h>

#include <string>

#include "common/platform/Registry.h"

namespace tallyra::contracts {

template <class Subject>
class RegistryContract : public ::testing::Test {
 protected:
  static constexpr RegistryRoot kRoot = RegistryRoot::CurrentUser;
  static constexpr const char* kBase = "Software\\TallyraTest\\Contract";

  void SetUp() override { ASSERT_TRUE(Keys().DeleteKeyTree(kRoot, kBase)); }
  void TearDown() override { (void)Keys().DeleteKeyTree(kRoot, kBase); }

  Registry& Keys() { return subject.registry; }
  bool Exists(const std::string& path) { return Keys().OpenKey(kRoot, path, false) != nullptr; }

  const std::string kKey = std::string(kBase) + "\\Tallyra";
  Subject subject;
};
TYPED_TEST_SUITE_P(RegistryContract);

TYPED_TEST_P(RegistryContract, OpensWithoutCreatingOnlyWhatExists) {
  auto& keys = this->Keys();
  const auto root = this->kRoot;
  EXPECT_FALSE(this->Exists(this->kKey));
  EXPECT_NE(keys.OpenKey(root, this->kKey, true), nullptr);
  EXPECT_TRUE(this->Exists(this->kKey));
  EXPECT_NE(keys.OpenKey(root, this->kKey, false, RegistryAccess::ReadOnly), nullptr);
  // A leading backslash and another letter case name the same key.
  EXPECT_TRUE(this->Exists("\\" + this->kKey));
  EXPECT_TRUE(this->Exists(std::string(this->kBase) + "\\TALLYRA"));
}

TYPED_TEST_P(RegistryContract, WritesAndReadsTextAndBooleans) {
  auto key = this->Keys().OpenKey(this->kRoot, this->kKey, true);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ReadString("Path"), "");
  EXPECT_EQ(key->ReadBool("Hide"), std::nullopt);
  EXPECT_FALSE(key->ValueExists("Path"));

  ASSERT_TRUE(key->WriteString("Path", "C:\\程序\\Tallyra.exe"));
  ASSERT_TRUE(key->WriteBool("Hide", true));
  ASSERT_TRUE(key->WriteBool("Off", false));
  auto again = this->Keys().OpenKey(this->kRoot, this->kKey, false, RegistryAccess::ReadOnly);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->ValueExists("PATH"));
  EXPECT_EQ(again->ReadString("path"), "C:\\程序\\Tallyra.exe");
  EXPECT_EQ(again->ReadBool("Hide"), true);
  EXPECT_EQ(again->ReadBool("Off"), false);
  // Text is not a boolean and a boolean is not text.
  EXPECT_EQ(again->ReadBool("Path"), std::nullopt);
  EXPECT_EQ(again->ReadString("Hide"), "");
  EXPECT_FALSE(again->WriteString("Path", "x"));  // opened read-only
  EXPECT_EQ(key->ReadString("Path"), "C:\\程序\\Tallyra.exe");

  EXPECT_TRUE(key->DeleteValue("Path"));
  EXPECT_FALSE(key->ValueExists("Path"));
  EXPECT_EQ(key->ReadString("Path"), "");
  EXPECT_FALSE(key->DeleteValue("Path"));
}

TYPED_TEST_P(RegistryContract, DeletesAKeyWithAllItsSubkeys) {
  auto& keys = this->Keys();
  const auto root = this->kRoot;
  auto deep = keys.OpenKey(root, this->kKey + "\\A\\B", true);
  ASSERT_NE(deep, nullptr);
  ASSERT_TRUE(deep->WriteString("x", "y"));
  deep.reset();
  const std::string kept = std::string(this->kBase) + "\\Kept";
  ASSERT_NE(keys.OpenKey(root, kept, true), nullptr);

  EXPECT_TRUE(keys.DeleteKeyTree(root, "\\" + this->kKey));
  EXPECT_FALSE(this->Exists(this->kKey + "\\A\\B"));
  EXPECT_FALSE(this->Exists(this->kKey));
  EXPECT_TRUE(this->Exists(kept));
  EXPECT_TRUE(keys.DeleteKeyTree(root, this->kKey));  // already gone

  // An empty path would be the whole root.
  EXPECT_FALSE(keys.DeleteKeyTree(root, ""));
  EXPECT_FALSE(keys.DeleteKeyTree(root, "\\"));
  EXPECT_TRUE(this->Exists(kept));
}

REGISTER_TYPED_TEST_SUITE_P(RegistryContract, OpensWithoutCreatingOnlyWhatExists,
                            WritesAndReadsTextAndBooleans, DeletesAKeyWithAllItsSubkeys);

}  // namespace tallyra::contracts
