// The four exports of the in-process server. DllMain is the runtime's own:
// nothing is done while the loader lock is held.
#include <windows.h>

#include <new>

#include "pagewarden/win32/ClassFactory.h"
#include "pagewarden/win32/GuardIds.h"
#include "pagewarden/win32/Registration.h"
#include "pagewarden/win32/ServerModule.h"

using namespace tallyra::pagewarden::win32;

namespace {

template <typename Call>
HRESULT Guarded(Call call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace

STDAPI DllCanUnloadNow() { return ModuleInUse() ? S_FALSE : S_OK; }

STDAPI DllGetClassObject(REFCLSID classId, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (classId != kGuardClassId) return CLASS_E_CLASSNOTAVAILABLE;
  return GuardClassFactory().QueryInterface(riid, object);
}

STDAPI DllRegisterServer() {
  return Guarded([] { return RegisterServer(); });
}

STDAPI DllUnregisterServer() {
  return Guarded([] { return UnregisterServer(); });
}
