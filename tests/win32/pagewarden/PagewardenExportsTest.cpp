// The real Pagewarden.dll through its four COM exports.
#include <windows.h>

#include <gtest/gtest.h>

#include <unknwn.h>

#include "common/win32/Handles.h"

namespace {

using tallyra::win32::UniqueLibrary;

class PagewardenExports : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(library) << "Pagewarden.dll beside the test"; }

  template <typename Function>
  Function* Export(const char* name) {
    auto* found =
        reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library.get(), name)));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  UniqueLibrary library{LoadLibraryW(L"Pagewarden.dll")};
};

TEST_F(PagewardenExports, RegistrationFailsWhileThereIsNothingToRegister) {
  for (const char* name : {"DllRegisterServer", "DllUnregisterServer"}) {
    auto* call = Export<HRESULT STDAPICALLTYPE()>(name);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call(), E_NOTIMPL) << name;
  }
}

TEST_F(PagewardenExports, NoClassIsServedAndTheLibraryMayUnload) {
  auto* getClassObject =
      Export<HRESULT STDAPICALLTYPE(REFCLSID, REFIID, void**)>("DllGetClassObject");
  auto* canUnloadNow = Export<HRESULT STDAPICALLTYPE()>("DllCanUnloadNow");
  ASSERT_NE(getClassObject, nullptr);
  ASSERT_NE(canUnloadNow, nullptr);

  // The guard's own class id.
  constexpr CLSID kGuard{
      0x6B1E39A4, 0x27C5, 0x4F0D, {0xB8, 0x3E, 0x5D, 0x90, 0xC2, 0xA7, 0xE6, 0x14}};
  void* factory = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject(kGuard, IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(canUnloadNow(), S_OK);
}

}  // namespace
