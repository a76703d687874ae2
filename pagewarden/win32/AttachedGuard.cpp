/*
 * Turns raw DWebBrowserEvents2 dispatch calls into calls on the platform-neutral Guard. Each
 * handled event's arguments are checked for count and type. The cancel flag and the browser are
 * wrapped in a DispatchedEvent, through which the guard cancels the event or closes a window. The
 * guard takes the file, outlet and input members as its ports by reference, so they must be built
 * before guard_, which their declaration order in the header ensures.
 */
#include "pagewarden/win32/AttachedGuard.h"

#include <exdisp.h>
#include <wrl/client.h>

#include <string>
#include <utility>

#include "pagewarden/win32/GuardIds.h"

namespace tallyra::pagewarden::win32 {
namespace {

// A browser event's cancel flag and the browser window it concerns.
class DispatchedEvent : public BrowserEvent {
 public:
  DispatchedEvent(VARIANT_BOOL* cancel, IUnknown* browser) : cancel_(cancel), browser_(browser) {}

  void SetCancel(bool cancel) override {
    // A null flag, as OnToolBar passes, makes this a no-op.
    if (cancel_) *cancel_ = cancel ? VARIANT_TRUE : VARIANT_FALSE;
  }
  void QuitBrowser() override {
    Microsoft::WRL::ComPtr<IWebBrowser2> browser;
    // Only a browser that answers IWebBrowser2 is asked to quit. The null browser that NewWindow2
    // passes does nothing here.
    if (browser_ && SUCCEEDED(browser_->QueryInterface(IID_PPV_ARGS(&browser)))) browser->Quit();
  }

 private:
  VARIANT_BOOL* cancel_;
  IUnknown* browser_;
};

// Arguments arrive last first: index 0 is the event's last parameter.
const VARIANT* Argument(const DISPPARAMS& params, UINT index) {
  // Null when the event carried no argument at this index or no array at all, so callers must
  // check before reading.
  return index < params.cArgs && params.rgvarg ? &params.rgvarg[index] : nullptr;
}

// A variant, or the variant it refers to.
const VARIANT* Unwrapped(const VARIANT* value) {
  if (value && V_VT(value) == (VT_BYREF | VT_VARIANT)) return V_VARIANTREF(value);
  return value;
}

VARIANT_BOOL* CancelFlag(const DISPPARAMS& params) {
  const VARIANT* flag = Argument(params, 0);
  // Both NewWindow2 and BeforeNavigate2 take their cancel flag as the last parameter, which is
  // index 0. Anything but a BOOL by reference gives null.
  return flag && V_VT(flag) == (VT_BYREF | VT_BOOL) ? V_BOOLREF(flag) : nullptr;
}

IUnknown* Browser(const VARIANT* value) {
  value = Unwrapped(value);
  if (!value) return nullptr;
  switch (V_VT(value)) {
    case VT_DISPATCH:
      return V_DISPATCH(value);
    case VT_UNKNOWN:
      return V_UNKNOWN(value);
    default:
      return nullptr;
  }
}

// The address in the ANSI code page; nothing when it is not a string.
bool AnsiAddress(const VARIANT* value, std::string& address) {
  value = Unwrapped(value);
  if (!value || V_VT(value) != VT_BSTR) return false;
  BSTR text = V_BSTR(value);
  int length = text ? static_cast<int>(SysStringLen(text)) : 0;
  // An empty or null BSTR still counts as an address, and `address` is left as the caller passed
  // it.
  if (length == 0) return true;
  // The first call only measures the ANSI size, and the second fills a buffer of exactly that
  // size.
  int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return false;
  address.resize(static_cast<std::size_t>(size));
  WideCharToMultiByte(CP_ACP, 0, text, length, address.data(), size, nullptr, nullptr);
  return true;
}

}  // namespace

AttachedGuard::AttachedGuard(HWND mainWindow, GuardSettings settings)
    : outlet_(mainWindow), guard_(std::move(settings), file_, outlet_, input_) {}

void AttachedGuard::Dispatch(DISPID id, const DISPPARAMS& params, IUnknown* site) {
  switch (id) {
    case kBeforeNavigate2: {
      std::string address;
      VARIANT_BOOL* cancel = CancelFlag(params);
      // BeforeNavigate2 has seven parameters. Counting from the last, index 5 is the URL and index
      // 6 is the browser that navigates.
      if (params.cArgs < 7 || !cancel || !AnsiAddress(Argument(params, 5), address)) return;
      DispatchedEvent event(cancel, Browser(Argument(params, 6)));
      guard_.BeforeNavigate(address, event);
      return;
    }
    case kNewWindow2: {
      VARIANT_BOOL* cancel = CancelFlag(params);
      if (!cancel) return;
      DispatchedEvent event(cancel, nullptr);
      guard_.NewWindow(event);
      return;
    }
    case kOnToolBar: {
      // The only parameter says whether the toolbar is shown. The event names no browser, so the
      // guard's own site is the one acted on.
      const VARIANT* shown = Unwrapped(Argument(params, 0));
      if (!shown || V_VT(shown) != VT_BOOL) return;
      DispatchedEvent event(nullptr, site);
      guard_.ToolbarChanged(V_BOOL(shown) != VARIANT_FALSE, event);
      return;
    }
    default:
      return;
  }
}

}  // namespace tallyra::pagewarden::win32
