// The resources of the four deliverables as Windows reads them: version
// information, the programs' icons and Tallyra.exe's manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/win32/Wide.h"

namespace tallyra::e2e {
namespace {

using tallyra::win32::FromWide;

// The four built files, named by TALLYRA_EXE and the other three names; the version test walks all
// of them.
const std::vector<std::wstring> kDeliverables = {TALLYRA_EXE, LEDGERLY_EXE, RECSTASH_DLL,
                                                 PAGEWARDEN_DLL};

std::string VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
    return "<none>";
  return FromWide(std::wstring(value, length ? length - 1 : 0));
}

TEST(DeliverableResourcesTest, EveryDeliverableCarriesTheProductVersionAndBuild) {
  for (const std::wstring& file : kDeliverables) {
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    ASSERT_GT(size, 0u) << FromWide(file);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG puts its second argument in the high word, so these two checks expect file version
    // 2.1.1.216.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 2)) << FromWide(file);
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(216, 1)) << FromWide(file);
    EXPECT_EQ(VersionString(info, L"ProductName"), "TallyraXP-Horalis");
    EXPECT_EQ(VersionString(info, L"ProductVersion"), "2.1.1");
    EXPECT_EQ(VersionString(info, L"FileVersion"), "2.1.1 (build 216)");
  }
}

#pragma pack(push, 2)
// One entry of an icon group resource. It is 14 bytes as stored; packing to 2 keeps the struct
// from being padded to 16, which would break the size check and the indexing below.
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Loads the file only as data, so its resources can be read without running any of its code;
// FreeLibrary runs only if the load worked.
struct DataModule {
  explicit DataModule(const std::wstring& file)
      : module(LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~DataModule() {
    if (module) FreeLibrary(module);
  }
  // The bytes of a resource, empty when there is none.
  std::string Resource(LPCWSTR type, LPCWSTR name) const {
    HRSRC found = module ? FindResourceW(module, name, type) : nullptr;
    if (!found) return {};
    // The locked bytes belong to the loaded module, so they are copied into the string before the
    // module can be freed.
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(bytes, SizeofResource(module, found));
  }
  HMODULE module;
};

TEST(DeliverableResourcesTest, BothProgramsHaveAnIconInTheSizesWindowsAsksFor) {
  for (const std::wstring& program : {std::wstring(TALLYRA_EXE), std::wstring(LEDGERLY_EXE)}) {
    DataModule module(program);
    const std::string group = module.Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6u) << FromWide(program);
    // A group starts with a 6-byte header whose third WORD, at offset 4, is the entry count.
    const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
    // The resource must hold exactly the header plus count entries, e.g. 4 icons give 6 + 4 × 14 =
    // 62 bytes.
    ASSERT_EQ(group.size(), 6 + count * sizeof(IconGroupEntry));
    std::vector<int> widths;
    for (WORD i = 0; i < count; ++i) {
      const auto* entry = reinterpret_cast<const IconGroupEntry*>(group.data() + 6) + i;
      // A width byte of 0 stands for 256 pixels.
      widths.push_back(entry->width ? entry->width : 256);
      EXPECT_EQ(entry->bitCount, 32);
    }
    EXPECT_EQ(widths, (std::vector<int>{16, 32, 48, 256})) << FromWide(program);
  }
}

TEST(DeliverableResourcesTest, TallyraDeclaresCommonControlsSixDpiAwarenessAndWindowsTen) {
  DataModule module(TALLYRA_EXE);
  const std::string manifest = module.Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  // Plain substring searches in the raw manifest bytes, so only the presence of each text is
  // checked, not the XML structure.
  for (const char* part : {"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                           "PerMonitorV2", "true/pm", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace tallyra::e2e
