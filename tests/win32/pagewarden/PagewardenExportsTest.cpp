// The real Pagewarden.dll through its four exports: its class object, its
// objects' interfaces and lifetime, and its self-registration.
#include <windows.h>

#include <gtest/gtest.h>

#include <ocidl.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "common/win32/Handles.h"
#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "tests/win32/common/TempFolder.h"

namespace {

using Microsoft::WRL::ComPtr;
using tallyra::win32::UniqueLibrary;

constexpr CLSID kGuardClassId{
    0x6B1E39A4, 0x27C5, 0x4F0D, {0xB8, 0x3E, 0x5D, 0x90, 0xC2, 0xA7, 0xE6, 0x14}};
constexpr IID kGuardInterfaceId{
    0xD94C1E62, 0x3B7A, 0x4F05, {0xA6, 0xE8, 0x2C, 0x5D, 0x80, 0xB7, 0x1F, 0x93}};
const wchar_t kClassKey[] = L"CLSID\\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}";
const wchar_t kProgIdKey[] = L"Pagewarden_TLB.IEEventHook";
const wchar_t kTypeLibraryKey[] = L"TypeLib\\{5E27A9D4-C6B1-4A3F-8D52-91F07B3E6C08}\\1.0";

using Entry = HRESULT(STDAPICALLTYPE*)();
using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

// A value under HKEY_CLASSES_ROOT, or "<none>".
std::wstring ClassesValue(const std::wstring& key, const wchar_t* name = nullptr) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) !=
      ERROR_SUCCESS)
    return L"<none>";
  return data;
}

bool ClassesKeyExists(const std::wstring& key) {
  HKEY open = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &open) != ERROR_SUCCESS)
    return false;
  RegCloseKey(open);
  return true;
}

// A command line's exit code, -1 when it could not be started.
DWORD ExitCodeOf(std::wstring command) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // command is taken by value because CreateProcessW may write into the buffer it is given.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return static_cast<DWORD>(-1);
  // Waits at most 60 seconds; a process still running then reports STILL_ACTIVE as its code, which
  // is nonzero.
  WaitForSingleObject(process.hProcess, 60'000);
  // Starts at 1, so a failed GetExitCodeProcess reads as a failed command.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

class PagewardenExports : public ::testing::Test {
 protected:
  void SetUp() override {
    // S_FALSE, meaning already initialized, also passes SUCCEEDED; each successful call is
    // balanced by CoUninitialize in TearDown.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    // library is loaded by its plain name in its initializer, so the DLL is found through the
    // normal search order, which starts with the executable's folder.
    ASSERT_TRUE(library) << "Pagewarden.dll beside the test";
    getClassObject = Export<GetClassObject>("DllGetClassObject");
    canUnloadNow = Export<Entry>("DllCanUnloadNow");
    registerServer = Export<Entry>("DllRegisterServer");
    unregisterServer = Export<Entry>("DllUnregisterServer");
  }
  void TearDown() override { CoUninitialize(); }

  template <typename Function>
  Function Export(const char* name, HMODULE from = nullptr) {
    auto found = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(from ? from : library.get(), name)));
    // EXPECT rather than ASSERT: a missing export is reported and null is returned.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  ComPtr<IClassFactory> Factory() {
    ComPtr<IClassFactory> factory;
    // On failure the mismatch is recorded and an empty pointer comes back.
    EXPECT_EQ(getClassObject(kGuardClassId, IID_PPV_ARGS(&factory)), S_OK);
    return factory;
  }

  UniqueLibrary library{LoadLibraryW(L"Pagewarden.dll")};
  GetClassObject getClassObject = nullptr;
  Entry canUnloadNow = nullptr;
  Entry registerServer = nullptr;
  Entry unregisterServer = nullptr;
};

TEST_F(PagewardenExports, ServesOnlyTheGuardClass) {
  EXPECT_EQ(getClassObject(kGuardClassId, IID_IClassFactory, nullptr), E_POINTER);
  // Preset to non-null, so the next check shows that the export clears the out pointer when it
  // refuses a class.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject(IID_IDispatch, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(Factory());
}

TEST_F(PagewardenExports, MayUnloadOnlyWhenNoObjectOrLockLives) {
  EXPECT_EQ(canUnloadNow(), S_OK);
  auto factory = Factory();
  EXPECT_EQ(canUnloadNow(), S_OK) << "the class object itself does not count";
  ComPtr<IUnknown> guard;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&guard)), S_OK);
  // A live instance keeps the library in memory; dropping it allows unloading again.
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  guard.Reset();
  EXPECT_EQ(canUnloadNow(), S_OK);
  // A server lock counts like an object until it is taken back with LockServer(FALSE).
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(PagewardenExports, AGuardAnswersItsFourInterfacesAndItsTypeInformation) {
  ComPtr<IUnknown> guard;
  ASSERT_EQ(Factory()->CreateInstance(nullptr, IID_PPV_ARGS(&guard)), S_OK);
  ComPtr<IUnknown> hook, dispatch, withSite, other;
  EXPECT_EQ(guard->QueryInterface(kGuardInterfaceId, &hook), S_OK);
  EXPECT_EQ(guard->QueryInterface(IID_IDispatch, &dispatch), S_OK);
  EXPECT_EQ(guard->QueryInterface(IID_IObjectWithSite, &withSite), S_OK);
  EXPECT_EQ(hook.Get(), dispatch.Get()) << "IIEEventHook is the IDispatch";
  EXPECT_EQ(guard->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
  EXPECT_EQ(guard->QueryInterface(IID_IConnectionPointContainer, &other), E_NOINTERFACE);

  ComPtr<IDispatch> events;
  ASSERT_EQ(guard.As(&events), S_OK);
  UINT count = 0;
  EXPECT_EQ(events->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(events->GetTypeInfo(0, 0, &info), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  // The single type info describes the guard interface itself.
  EXPECT_TRUE(IsEqualGUID(attributes->guid, kGuardInterfaceId));
  info->ReleaseTypeAttr(attributes);
  // A writable array because GetIDsOfNames takes non-const LPOLESTR; "Quit" is not a name of the
  // guard's interface, so it must come back unknown.
  OLECHAR name[] = L"Quit";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  EXPECT_EQ(events->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
}

// An outer object that only counts its references.
struct Outer : IUnknown {
  // Refusing every interface makes any query that an aggregated guard forwards to its outer object
  // fail visibly.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  // Starts at 1 for the test's own reference to this stack object, which is never deleted.
  std::atomic<ULONG> references{1};
};

TEST_F(PagewardenExports, AnAggregatedGuardCountsItsReferencesOnTheOuterObject) {
  Outer outer;
  ComPtr<IUnknown> inner;
  ComPtr<IDispatch> notAllowed;
  // When aggregated, only IUnknown may be asked for, so a request for IDispatch is refused.
  EXPECT_EQ(Factory()->CreateInstance(&outer, IID_PPV_ARGS(&notAllowed)), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(Factory()->CreateInstance(&outer, IID_PPV_ARGS(&inner)), S_OK);
  // The inner object's own IUnknown counts on itself, so the outer count stays at 1.
  EXPECT_EQ(outer.references, 1u);
  IObjectWithSite* withSite = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_PPV_ARGS(&withSite)), S_OK);
  // Interfaces other than the inner IUnknown AddRef the outer object: the count goes from 1 to 2
  // here and back to 1 after the Release below.
  EXPECT_EQ(outer.references, 2u);
  ComPtr<IUnknown> viaInterface;
  EXPECT_EQ(withSite->QueryInterface(IID_PPV_ARGS(&viaInterface)), E_NOINTERFACE)
      << "asks the outer object";
  withSite->Release();
  EXPECT_EQ(outer.references, 1u);
  inner.Reset();
  // Once the inner IUnknown is released the guard is gone, and the library may unload.
  EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(PagewardenExports, RegistrationWritesTheClassRowsAndUnregistrationLeavesTheRegistryAsItWas) {
  // The type library stays registered after unregistration by design, so
  // the registry is compared once it holds it.
  ASSERT_EQ(registerServer(), S_OK);
  ASSERT_EQ(unregisterServer(), S_OK);
  ASSERT_TRUE(ClassesKeyExists(kTypeLibraryKey));
  EXPECT_FALSE(ClassesKeyExists(kClassKey));
  EXPECT_FALSE(ClassesKeyExists(kProgIdKey));

  // Two rounds: registering over an existing registration must write the same rows again and still
  // return S_OK.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(registerServer(), S_OK) << "round " << round;
    const std::wstring classKey = kClassKey;
    EXPECT_EQ(ClassesValue(classKey), L"IEEventHook Object");
    EXPECT_EQ(ClassesValue(classKey + L"\\InprocServer32"),
              tallyra::win32::ModulePath(library.get()));
    EXPECT_EQ(ClassesValue(classKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(ClassesValue(kProgIdKey), L"IEEventHook Object");
    EXPECT_EQ(ClassesValue(std::wstring(kProgIdKey) + L"\\CLSID"),
              L"{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}");
    EXPECT_EQ(ClassesValue(classKey + L"\\ProgID"), L"Pagewarden_TLB.IEEventHook");
    EXPECT_EQ(ClassesValue(classKey + L"\\Version"), L"1.0");
    EXPECT_EQ(ClassesValue(classKey + L"\\Typelib"), L"{5E27A9D4-C6B1-4A3F-8D52-91F07B3E6C08}");
    EXPECT_EQ(ClassesValue(std::wstring(kTypeLibraryKey)), L"Pagewarden_TLB Library");
  }
  ComPtr<IUnknown> created;
  // COM can now create the guard from the registry rows alone.
  EXPECT_EQ(CoCreateInstance(kGuardClassId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&created)),
            S_OK);
  created.Reset();

  // A second unregistration, with the rows already gone, must still succeed.
  for (int round = 0; round < 2; ++round) EXPECT_EQ(unregisterServer(), S_OK) << round;
  EXPECT_FALSE(ClassesKeyExists(kClassKey));
  EXPECT_FALSE(ClassesKeyExists(kProgIdKey));
  EXPECT_TRUE(ClassesKeyExists(kTypeLibraryKey));
  // With the class rows removed, COM no longer finds the class.
  EXPECT_EQ(CoCreateInstance(kGuardClassId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&created)),
            REGDB_E_CLASSNOTREG);
}

TEST_F(PagewardenExports, RegsvrRegistersAndUnregistersTheLibrary) {
  const std::wstring path = tallyra::win32::ModulePath(library.get());
  // /s keeps regsvr32 from showing its message box; exit code 0 means the call succeeded.
  EXPECT_EQ(ExitCodeOf(L"regsvr32.exe /s \"" + path + L"\""), 0u);
  EXPECT_EQ(ClassesValue(std::wstring(kClassKey) + L"\\InprocServer32"), path);
  EXPECT_EQ(ExitCodeOf(L"regsvr32.exe /u /s \"" + path + L"\""), 0u);
  EXPECT_FALSE(ClassesKeyExists(kClassKey));
}

TEST_F(PagewardenExports, RegsvrRegistersTheLibraryForEveryUserAndRemovesThatAgain) {
  // Per-machine rows are read directly under HKEY_LOCAL_MACHINE\SOFTWARE\Classes, not through the
  // merged HKEY_CLASSES_ROOT view.
  const std::wstring classKey = std::wstring(L"SOFTWARE\\Classes\\") + kClassKey;
  const wchar_t helperKey[] =
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper "
      L"Objects\\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}";
  auto machineValue = [](const std::wstring& key, const wchar_t* name = nullptr) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) !=
        ERROR_SUCCESS)
      return std::wstring(L"<none>");
    return std::wstring(data);
  };
  auto machineKeyExists = [](const wchar_t* key) {
    HKEY open = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &open) != ERROR_SUCCESS) return false;
    RegCloseKey(open);
    return true;
  };
  // The prefix is shared: what this test adds, it takes away again.
  const bool helperKeyBefore = machineKeyExists(helperKey);
  const std::wstring path = tallyra::win32::ModulePath(library.get());

  // /n skips DllRegisterServer and /i:machine passes "machine" to DllInstall, so these rows come
  // from DllInstall alone.
  EXPECT_EQ(ExitCodeOf(L"regsvr32.exe /s /n /i:machine \"" + path + L"\""), 0u);
  EXPECT_EQ(machineValue(classKey + L"\\InprocServer32"), path);
  EXPECT_EQ(machineValue(classKey, L"InstalledForAllUsers"), path);
  EXPECT_EQ(machineValue(L"SOFTWARE\\Classes\\Pagewarden_TLB.IEEventHook\\CLSID"),
            L"{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}");
  EXPECT_TRUE(machineKeyExists(helperKey));
  ComPtr<IUnknown> created;
  EXPECT_EQ(CoCreateInstance(kGuardClassId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&created)),
            S_OK);
  created.Reset();

  EXPECT_EQ(ExitCodeOf(L"regsvr32.exe /s /u /n /i:machine \"" + path + L"\""), 0u);
  EXPECT_FALSE(machineKeyExists(classKey.c_str()));
  EXPECT_FALSE(machineKeyExists(L"SOFTWARE\\Classes\\Pagewarden_TLB.IEEventHook"));
  EXPECT_TRUE(machineKeyExists(helperKey)) << "the helper-object entry is never removed";
  // The helper-object key is deleted only when it was absent before, so a key that existed before
  // the test is left as it was found.
  if (!helperKeyBefore) RegDeleteKeyW(HKEY_LOCAL_MACHINE, helperKey);

  using Install = HRESULT(STDAPICALLTYPE*)(BOOL, PCWSTR);
  const auto install = Export<Install>("DllInstall");
  ASSERT_NE(install, nullptr);
  EXPECT_EQ(install(TRUE, L"user"), E_INVALIDARG) << "the browser reads no user's helper objects";
  EXPECT_EQ(install(TRUE, nullptr), E_INVALIDARG);
  // Neither refused call may have written the class rows.
  EXPECT_FALSE(machineKeyExists(classKey.c_str()));
}

TEST_F(PagewardenExports, ALibraryInAFolderWithASpaceIsRegisteredByItsShortPath) {
  tallyra::win32::TempFolder folder;
  const std::filesystem::path spaced = std::filesystem::u8path(folder.Path()) / "Program Files";
  std::filesystem::create_directory(spaced);
  const auto copy = spaced / "Pagewarden.dll";
  std::filesystem::copy_file(tallyra::win32::ModulePath(library.get()), copy);
  {
    // The copy is loaded in its own scope so it is unloaded before the file is removed below; the
    // file of a loaded DLL cannot be deleted.
    UniqueLibrary copied(LoadLibraryW(copy.c_str()));
    ASSERT_TRUE(copied);
    // Registration through the copy writes the copy's path, not the original's.
    ASSERT_EQ(Export<Entry>("DllRegisterServer", copied.get())(), S_OK);
    const auto registered = ClassesValue(std::wstring(kClassKey) + L"\\InprocServer32");
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(copy.c_str(), shortPath, MAX_PATH), 0u);
    // The server row must hold the short form of the path, which carries no space.
    EXPECT_EQ(registered, shortPath);
    EXPECT_EQ(registered.find(L' '), std::wstring::npos) << registered;
    EXPECT_EQ(Export<Entry>("DllUnregisterServer", copied.get())(), S_OK);
  }
  std::filesystem::remove(copy);
}

TEST_F(PagewardenExports, ALibraryInAFolderPathBeyondMaxPathIsRegistered) {
  tallyra::win32::TempFolder folder;
  std::wstring deep = L"\\\\?\\" + tallyra::win32::ToWide(folder.Path());
  // Each pass adds 41 characters, a separator and 40 x's, until the path is at least MAX_PATH + 20
  // = 280 characters long.
  while (deep.size() < MAX_PATH + 20) {
    deep += L"\\" + std::wstring(40, L'x');
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << GetLastError();
  }
  const std::wstring copy = deep + L"\\Pagewarden.dll";
  ASSERT_TRUE(CopyFileW(tallyra::win32::ModulePath(library.get()).c_str(), copy.c_str(), FALSE));
  {
    UniqueLibrary copied(LoadLibraryW(copy.c_str()));
    ASSERT_TRUE(copied) << GetLastError();
    ASSERT_EQ(Export<Entry>("DllRegisterServer", copied.get())(), S_OK);
    // The row must be shorter than MAX_PATH even though the module's path is not.
    EXPECT_LT(ClassesValue(std::wstring(kClassKey) + L"\\InprocServer32").size(), MAX_PATH);
    EXPECT_EQ(Export<Entry>("DllUnregisterServer", copied.get())(), S_OK);
  }
  DeleteFileW(copy.c_str());
  for (std::size_t cut; (cut = deep.rfind(L'\\')) > folder.Path().size() + 4; deep.resize(cut))
    RemoveDirectoryW(deep.c_str());
}

}  // namespace
