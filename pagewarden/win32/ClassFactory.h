#pragma once

#include <windows.h>

#include <unknwn.h>

namespace tallyra::pagewarden::win32 {

// The class object of IEEventHook. One lives for the whole time the library
// is loaded, so its references do not count towards DllCanUnloadNow.
class ClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};

// Created on first use; thread-safe.
[[nodiscard]] ClassFactory& GuardClassFactory();

}  // namespace tallyra::pagewarden::win32
