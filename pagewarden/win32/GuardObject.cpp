/*
 * Implements the browser helper object. SetSite receives the browser window, reads the guard
 * settings, builds an AttachedGuard and advises the window's DWebBrowserEvents2 connection point
 * with this object's IDispatch; after that, Invoke forwards each event to the guard. Identity and
 * lifetime live in the nested InnerUnknown, while the outward IUnknown methods go to outer_, which
 * is inner_ itself unless the object is aggregated. Each live object holds one module lock from
 * construction to destruction. Type information is loaded lazily on first use and cached in
 * typeInfo_.
 */
#include "pagewarden/win32/GuardObject.h"

#include <exdisp.h>

#include <new>

#include "common/win32/ModulePath.h"
#include "common/win32/Win32Registry.h"
#include "pagewarden/GuardSettings.h"
#include "pagewarden/win32/AttachedGuard.h"
#include "pagewarden/win32/GuardIds.h"
#include "pagewarden/win32/ServerModule.h"
#include "pagewarden/win32/Win32GuardOutlet.h"

namespace tallyra::pagewarden::win32 {

using Microsoft::WRL::ComPtr;

HRESULT GuardObject::Create(IUnknown* outer, REFIID riid, void** object) noexcept {
  if (!object) return E_POINTER;
  *object = nullptr;
  // An aggregated object hands out only its own identity.
  if (outer && riid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
  // The object starts with one reference. The QueryInterface below adds one for the caller, and
  // the Release drops the starting one. So on failure the object deletes itself, and on success
  // the caller holds the only reference.
  auto* guard = new (std::nothrow) GuardObject(outer);
  if (!guard) return E_OUTOFMEMORY;
  HRESULT result = guard->inner_.QueryInterface(riid, object);
  guard->inner_.Release();
  return result;
}

// When not aggregated, outer_ points at inner_, so every interface reaches the same reference
// count.
GuardObject::GuardObject(IUnknown* outer) : outer_(outer ? outer : &inner_) { LockModule(); }

GuardObject::~GuardObject() {
  Detach();
  UnlockModule();
}

HRESULT GuardObject::InnerUnknown::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == IID_IUnknown) {
    *object = static_cast<IUnknown*>(this);
  } else if (riid == IID_IDispatch || riid == kGuardInterfaceId) {
    *object = static_cast<IDispatch*>(&owner);
  } else if (riid == IID_IObjectWithSite) {
    *object = static_cast<IObjectWithSite*>(&owner);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  static_cast<IUnknown*>(*object)->AddRef();
  return S_OK;
}

ULONG GuardObject::InnerUnknown::AddRef() { return ++owner.references_; }

ULONG GuardObject::InnerUnknown::Release() {
  ULONG left = --owner.references_;
  // The last release destroys the object, and its destructor detaches from the browser and drops
  // the module lock.
  if (left == 0) delete &owner;
  return left;
}

HRESULT GuardObject::QueryInterface(REFIID riid, void** object) {
  return outer_->QueryInterface(riid, object);
}
ULONG GuardObject::AddRef() { return outer_->AddRef(); }
ULONG GuardObject::Release() { return outer_->Release(); }

HRESULT GuardObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT GuardObject::LoadTypeInfo() noexcept try {
  // Only a successful load is cached, so a failed load is tried again on the next call.
  if (typeInfo_) return S_OK;
  ComPtr<ITypeLib> library;
  HRESULT result = LoadRegTypeLib(kTypeLibraryId, kTypeLibraryMajor, kTypeLibraryMinor,
                                  kTypeLibraryLocale, &library);
  // Created before its library was registered: the copy inside this file.
  if (FAILED(result))
    result = LoadTypeLibEx(tallyra::win32::ModulePathForOldLoaders(ThisModule()).c_str(),
                           REGKIND_NONE, &library);
  if (FAILED(result)) return result;
  return library->GetTypeInfoOfGuid(kGuardInterfaceId, &typeInfo_);
} catch (...) {
  return E_OUTOFMEMORY;
}

HRESULT GuardObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  // There is a single type info at index 0, matching the count of 1 that GetTypeInfoCount reports.
  if (index != 0) return DISP_E_BADINDEX;
  HRESULT result = LoadTypeInfo();
  if (FAILED(result)) return result;
  return typeInfo_.CopyTo(info);
}

HRESULT GuardObject::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  HRESULT result = LoadTypeInfo();
  if (FAILED(result)) return result;
  return typeInfo_->GetIDsOfNames(names, count, ids);
}

HRESULT GuardObject::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                            UINT*) {
  // Every event is answered S_OK, handled or not.
  try {
    // guard_ is null when the main program was absent at attach, and in that case events are
    // ignored. Exceptions are swallowed so none crosses the COM boundary.
    if (guard_ && params) guard_->Dispatch(id, *params, site_.Get());
  } catch (...) {
  }
  return S_OK;
}

HRESULT GuardObject::SetSite(IUnknown* site) {
  try {
    // Any earlier connection is undone first. A second SetSite therefore replaces the first, and a
    // null site only detaches.
    Detach();
    return site ? Attach(site) : S_OK;
  } catch (const std::bad_alloc&) {
    // A partly finished attach is torn down again.
    Detach();
    return E_OUTOFMEMORY;
  } catch (...) {
    Detach();
    return E_UNEXPECTED;
  }
}

HRESULT GuardObject::Attach(IUnknown* site) {
  // A window opened while the main program is not running stays unguarded.
  HWND mainWindow = FindMainWindow();
  // Success is returned with guard_ left null, so the object stays loaded but handles no events.
  if (!mainWindow) return S_OK;
  tallyra::win32::Win32Registry registry;
  auto settings = ReadGuardSettings(registry);
  site_ = site;

  ComPtr<IConnectionPointContainer> container;
  if (FAILED(site->QueryInterface(IID_PPV_ARGS(&container)))) return E_POINTER;
  ComPtr<IConnectionPoint> connectionPoint;
  if (FAILED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &connectionPoint)))
    return E_POINTER;
  // The guard is built before Advise, so it is already in place for any event delivered once the
  // sink is connected.
  guard_ = std::make_unique<AttachedGuard>(mainWindow, std::move(settings));
  DWORD cookie = 0;
  // This is the same IDispatch pointer that QueryInterface returns for IIEEventHook.
  HRESULT result = connectionPoint->Advise(static_cast<IDispatch*>(this), &cookie);
  if (SUCCEEDED(result)) {
    connectionPoint_ = connectionPoint;
    cookie_ = cookie;
    advised_ = true;
  }
  return result;
}

void GuardObject::Detach() noexcept {
  // Unadvise is called only after a successful Advise, so the cookie is valid. Its result is
  // ignored because nothing more can be done.
  if (advised_ && connectionPoint_) (void)connectionPoint_->Unadvise(cookie_);
  advised_ = false;
  cookie_ = 0;
  connectionPoint_.Reset();
  // The sink is disconnected before the guard is destroyed, so no event reaches a destroyed guard.
  guard_.reset();
  site_.Reset();
}

HRESULT GuardObject::GetSite(REFIID riid, void** site) {
  if (!site) return E_POINTER;
  *site = nullptr;
  if (!site_) return E_FAIL;
  return site_.CopyTo(riid, site);
}

}  // namespace tallyra::pagewarden::win32
