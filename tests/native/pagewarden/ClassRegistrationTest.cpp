#include "pagewarden/ClassRegistration.h"

#include <gtest/gtest.h>

#include "common/fakes/MemoryRegistry.h"

namespace tallyra::pagewarden {
namespace {

const ClassRegistration kEntries{
    .classId = "{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}",
    .progId = "Pagewarden_TLB.IEEventHook",
    .description = "IEEventHook Object",
    .serverPath = "C:\\PROGRA~1\\Tallyra\\Pagewarden.dll",
    .version = "1.0",
    .typeLibraryId = "{5E27A9D4-C6B1-4A3F-8D52-91F07B3E6C08}",
};

std::string Read(fakes::MemoryRegistry& registry, std::string_view key, std::string_view name) {
  auto open = registry.OpenKey(RegistryRoot::ClassesRoot, key, false, RegistryAccess::ReadOnly);
  return open ? open->ReadString(name) : "<no key>";
}

TEST(ClassRegistration, WritesEveryRowTwiceTheSameAndRemovesThemAll) {
  fakes::MemoryRegistry registry;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(WriteClassEntries(registry, kEntries));
    const std::string clsid = "CLSID\\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}";
    EXPECT_EQ(Read(registry, clsid, ""), "IEEventHook Object");
    EXPECT_EQ(Read(registry, clsid + "\\InprocServer32", ""),
              "C:\\PROGRA~1\\Tallyra\\Pagewarden.dll");
    EXPECT_EQ(Read(registry, clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(Read(registry, "Pagewarden_TLB.IEEventHook", ""), "IEEventHook Object");
    EXPECT_EQ(Read(registry, "Pagewarden_TLB.IEEventHook\\CLSID", ""),
              "{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}");
    EXPECT_EQ(Read(registry, clsid + "\\ProgID", ""), "Pagewarden_TLB.IEEventHook");
    EXPECT_EQ(Read(registry, clsid + "\\Version", ""), "1.0");
    EXPECT_EQ(Read(registry, clsid + "\\Typelib", ""), "{5E27A9D4-C6B1-4A3F-8D52-91F07B3E6C08}");
  }
  for (int round = 0; round < 2; ++round) {
    RemoveClassEntries(registry, kEntries.classId, kEntries.progId);
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::ClassesRoot, "CLSID\\" + kEntries.classId));
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::ClassesRoot, kEntries.progId));
  }
}

TEST(ClassRegistration, StopsAtTheFirstRefusedKey) {
  fakes::MemoryRegistry registry;
  registry.Deny(RegistryRoot::ClassesRoot, "Pagewarden_TLB.IEEventHook");
  EXPECT_FALSE(WriteClassEntries(registry, kEntries));
  EXPECT_FALSE(
      registry.KeyExists(RegistryRoot::ClassesRoot, "CLSID\\" + kEntries.classId + "\\ProgID"));
}

TEST(ClassRegistration, ForEveryUserTheRowsGoToTheMachinesClassesAndTheMarkComesLast) {
  fakes::MemoryRegistry registry;
  const std::string classKey = "SOFTWARE\\Classes\\CLSID\\" + kEntries.classId;
  const std::string helperKey =
      "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\" +
      kEntries.classId;
  auto mark = [&] {
    auto key = registry.OpenKey(RegistryRoot::LocalMachine, classKey, false);
    return key ? key->ReadString("InstalledForAllUsers") : "<no key>";
  };
  ASSERT_TRUE(WriteClassEntries(registry, kEntries, kMachineClasses));
  auto server = registry.OpenKey(RegistryRoot::LocalMachine, classKey + "\\InprocServer32", false);
  ASSERT_TRUE(server);
  EXPECT_EQ(server->ReadString(""), kEntries.serverPath);
  EXPECT_TRUE(registry.KeyExists(RegistryRoot::LocalMachine,
                                 "SOFTWARE\\Classes\\Pagewarden_TLB.IEEventHook\\CLSID"));
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::ClassesRoot, "CLSID\\" + kEntries.classId));
  EXPECT_EQ(mark(), "");

  // The long path, as the main program knows its own library by.
  const std::string path = "C:\\Program Files\\Tallyra\\Pagewarden.dll";
  ASSERT_TRUE(MarkInstalledForAllUsers(registry, kEntries.classId, path));
  EXPECT_TRUE(registry.KeyExists(RegistryRoot::LocalMachine, helperKey));
  EXPECT_EQ(mark(), path);

  RemoveClassEntries(registry, kEntries.classId, kEntries.progId, kMachineClasses);
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, classKey));
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine,
                                  "SOFTWARE\\Classes\\Pagewarden_TLB.IEEventHook"));
  EXPECT_TRUE(registry.KeyExists(RegistryRoot::LocalMachine, helperKey))
      << "the helper-object entry stays, as it does for the main program";
}

TEST(ClassRegistration, WithoutTheHelperObjectEntryThereIsNoMark) {
  fakes::MemoryRegistry registry;
  ASSERT_TRUE(WriteClassEntries(registry, kEntries, kMachineClasses));
  registry.Deny(RegistryRoot::LocalMachine,
                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\" +
                    kEntries.classId);
  EXPECT_FALSE(MarkInstalledForAllUsers(registry, kEntries.classId, "C:\\T\\Pagewarden.dll"));
  auto key = registry.OpenKey(RegistryRoot::LocalMachine,
                              "SOFTWARE\\Classes\\CLSID\\" + kEntries.classId, false);
  ASSERT_TRUE(key);
  EXPECT_FALSE(key->ValueExists("InstalledForAllUsers"));
}

TEST(ClassRegistration, OnlyPathsWithWhiteSpaceNeedTheShortForm) {
  EXPECT_FALSE(NeedsShortPath("C:\\Tallyra\\Pagewarden.dll"));
  EXPECT_TRUE(NeedsShortPath("C:\\Program Files\\Tallyra\\Pagewarden.dll"));
  EXPECT_TRUE(NeedsShortPath("C:\\Tab\there\\Pagewarden.dll"));
}

}  // namespace
}  // namespace tallyra::pagewarden
