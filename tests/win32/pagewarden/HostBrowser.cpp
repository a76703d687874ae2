/*
 * Stands in for a browser window: a COM object whose browser interfaces all resolve to one
 * IWebBrowser2 pointer, and which is also its own container and its single DWebBrowserEvents2
 * connection point. A sink reaches Advise through QueryInterface and FindConnectionPoint. The
 * event methods then build the browser's argument lists and pass them to Fire, which invokes the
 * sink's IDispatch. Advise, Unadvise and Quit append to calls, and the reference count lets a test
 * check that the references it handed out were released.
 */
#include "tests/win32/pagewarden/HostBrowser.h"

#include <exdisp.h>
#include <olectl.h>

namespace tallyra::pagewarden::testing {

HRESULT HostBrowser::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  // Every browser interface id gets the IWebBrowser2 base pointer, so their identities compare
  // equal; IConnectionPointContainer is answered only while offerConnectionPoint is true.
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IWebBrowser ||
      riid == IID_IWebBrowserApp || riid == IID_IWebBrowser2) {
    *object = static_cast<IWebBrowser2*>(this);
  } else if (riid == IID_IConnectionPointContainer && offerConnectionPoint) {
    *object = static_cast<IConnectionPointContainer*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Each interface handed out is counted, so ForeignReferences returns to 0 only after the caller
  // releases it.
  AddRef();
  return S_OK;
}

HRESULT HostBrowser::Quit() {
  calls.push_back("Quit");
  return S_OK;
}

HRESULT HostBrowser::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (riid != DIID_DWebBrowserEvents2) return CONNECT_E_NOCONNECTION;
  *point = this;
  AddRef();
  return S_OK;
}

HRESULT HostBrowser::Advise(IUnknown* sink, DWORD* cookie) {
  calls.push_back("Advise");
  if (!sink || !cookie) return E_POINTER;
  // Only one sink at a time: a second Advise before Unadvise is refused.
  if (sink_) return CONNECT_E_ADVISELIMIT;
  // The browser asks the sink for the event interface's dispatch interface.
  HRESULT result = sink->QueryInterface(IID_PPV_ARGS(&sink_));
  // A sink without IDispatch is refused; otherwise cookies count up from 41, so the first
  // connection gets 41 and one made after an Unadvise gets 42.
  if (FAILED(result)) return CONNECT_E_CANNOTCONNECT;
  *cookie = cookie_ = nextCookie_++;
  return S_OK;
}

HRESULT HostBrowser::Unadvise(DWORD cookie) {
  calls.push_back("Unadvise " + std::to_string(cookie));
  if (!sink_ || cookie != cookie_) return CONNECT_E_NOCONNECTION;
  sink_.Reset();
  return S_OK;
}

HRESULT HostBrowser::Fire(DISPID id, DISPPARAMS& params) {
  if (!sink_) return E_UNEXPECTED;
  // The sink may disconnect itself while it handles the event.
  Microsoft::WRL::ComPtr<IDispatch> sink = sink_;
  // The local copy holds a reference, so the sink stays alive until Invoke returns even after
  // sink_ is reset.
  return sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                      nullptr);
}

HostBrowser::Fired HostBrowser::BeforeNavigate2(const std::wstring& url, HostBrowser* navigating) {
  BSTR address = SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
  BSTR empty = SysAllocString(L"");
  VARIANT urlValue, flags, frame, postData, headers;
  VariantInit(&postData);
  V_VT(&urlValue) = VT_BSTR;
  V_BSTR(&urlValue) = address;
  V_VT(&flags) = VT_I4;
  V_I4(&flags) = 0;
  V_VT(&frame) = VT_BSTR;
  V_BSTR(&frame) = empty;
  V_VT(&headers) = VT_BSTR;
  V_BSTR(&headers) = empty;
  VARIANT_BOOL cancel = VARIANT_FALSE;

  // Stored last argument first.
  VARIANT args[7];
  for (auto& arg : args) VariantInit(&arg);
  V_VT(&args[6]) = VT_DISPATCH;
  V_DISPATCH(&args[6]) = static_cast<IWebBrowser2*>(navigating ? navigating : this);
  VARIANT* byReference[] = {&headers, &postData, &frame, &flags, &urlValue};
  for (int i = 0; i < 5; ++i) {
    // Fills args[5] down to args[1] from the end of byReference: i = 0 puts &urlValue in args[5],
    // and i = 4 puts &headers in args[1], matching the reversed order.
    V_VT(&args[5 - i]) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&args[5 - i]) = byReference[4 - i];
  }
  V_VT(&args[0]) = VT_BYREF | VT_BOOL;
  V_BOOLREF(&args[0]) = &cancel;
  DISPPARAMS params{args, nullptr, 7, 0};
  // Both strings are freed as soon as Invoke returns, so a sink must copy any string it keeps;
  // cancel is read back afterwards.
  HRESULT result = Fire(250, params);
  SysFreeString(address);
  SysFreeString(empty);
  return {result, cancel};
}

HostBrowser::Fired HostBrowser::NewWindow2() {
  IDispatch* newWindow = nullptr;
  VARIANT_BOOL cancel = VARIANT_FALSE;
  VARIANT args[2];
  V_VT(&args[1]) = VT_BYREF | VT_DISPATCH;
  V_DISPATCHREF(&args[1]) = &newWindow;
  V_VT(&args[0]) = VT_BYREF | VT_BOOL;
  V_BOOLREF(&args[0]) = &cancel;
  DISPPARAMS params{args, nullptr, 2, 0};
  HRESULT result = Fire(251, params);
  return {result, cancel};
}

HRESULT HostBrowser::OnToolBar(bool shown) {
  VARIANT arg;
  V_VT(&arg) = VT_BOOL;
  V_BOOL(&arg) = shown ? VARIANT_TRUE : VARIANT_FALSE;
  DISPPARAMS params{&arg, nullptr, 1, 0};
  return Fire(255, params);
}

}  // namespace tallyra::pagewarden::testing
