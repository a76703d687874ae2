#pragma once

#include <windows.h>

#include <ocidl.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>

namespace tallyra::pagewarden::win32 {

class AttachedGuard;

// The browser helper object of one browser window: its IIEEventHook (a dual
// interface with no members of its own, so its vtable is IDispatch's) is the
// window's DWebBrowserEvents2 sink, attached through IObjectWithSite. Can be
// aggregated; no exception leaves a method.
class GuardObject final : public IDispatch, public IObjectWithSite {
 public:
  // The class factory's CreateInstance.
  static HRESULT Create(IUnknown* outer, REFIID riid, void** object) noexcept;

  // IUnknown, delegating to the outer object when aggregated.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override;

  // IObjectWithSite
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE GetSite(REFIID riid, void** site) override;

 private:
  // The object's own identity, which the outer object holds when aggregated.
  struct InnerUnknown final : IUnknown {
    explicit InnerUnknown(GuardObject& owner) : owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    GuardObject& owner;
  };

  explicit GuardObject(IUnknown* outer);
  ~GuardObject();
  GuardObject(const GuardObject&) = delete;
  GuardObject& operator=(const GuardObject&) = delete;

  HRESULT Attach(IUnknown* site);
  void Detach() noexcept;
  HRESULT LoadTypeInfo() noexcept;

  InnerUnknown inner_{*this};
  IUnknown* outer_;
  std::atomic<ULONG> references_{1};

  Microsoft::WRL::ComPtr<IUnknown> site_;
  Microsoft::WRL::ComPtr<IConnectionPoint> connectionPoint_;
  DWORD cookie_ = 0;
  bool advised_ = false;
  std::unique_ptr<AttachedGuard> guard_;
  Microsoft::WRL::ComPtr<ITypeInfo> typeInfo_;
};

}  // namespace tallyra::pagewarden::win32
