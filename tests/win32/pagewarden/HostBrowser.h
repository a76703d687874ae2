#pragma once
// The browser as the guard sees it: a window's IWebBrowser2 that also offers
// the window's DWebBrowserEvents2 connection point, recording what the guard
// does to it, and firing the three events the guard handles.

#include <windows.h>

#include <ocidl.h>
#include <wrl/client.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/win32/pagewarden/UnusedBrowserMethods.h"

namespace tallyra::pagewarden::testing {

class HostBrowser final : public UnusedBrowserMethods,
                          public IConnectionPointContainer,
                          public IConnectionPoint {
 public:
  // "Advise", "Unadvise <cookie>", "Quit", in order.
  std::vector<std::string> calls;
  // References held by others: 0 once everything taken is given back.
  [[nodiscard]] ULONG ForeignReferences() const { return references_ - 1; }
  [[nodiscard]] bool Advised() const { return sink_ != nullptr; }

  // The events, with their arguments as the browser builds them. Each
  // returns the cancel flag as the guard left it (VARIANT_FALSE to begin
  // with) and the result of Invoke.
  struct Fired {
    HRESULT result;
    VARIANT_BOOL cancel;
  };
  // `navigating` is the window or frame that navigates (this one when null).
  Fired BeforeNavigate2(const std::wstring& url, HostBrowser* navigating = nullptr);
  Fired NewWindow2();
  HRESULT OnToolBar(bool shown);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }
  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }
  // IWebBrowserApp
  HRESULT STDMETHODCALLTYPE Quit() override;
  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;
  // IConnectionPoint
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

  bool offerConnectionPoint = true;

 private:
  HRESULT Fire(DISPID id, DISPPARAMS& params);

  std::atomic<ULONG> references_{1};
  Microsoft::WRL::ComPtr<IDispatch> sink_;
  DWORD cookie_ = 0;
  DWORD nextCookie_ = 41;
};

}  // namespace tallyra::pagewarden::testing
