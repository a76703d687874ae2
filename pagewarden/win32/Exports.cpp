// The exports of the in-process server: the four of COM, and DllInstall for
// the registration for every user. DllMain is the runtime's own:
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

// regsvr32 /n /i:machine (install) and /u /n /i:machine (uninstall). The
// browser reads helper objects from the machine's keys only, so the
// registration for the current user alone would serve no browser.
STDAPI DllInstall(BOOL install, PCWSTR commandLine) {
  if (!commandLine || CompareStringOrdinal(commandLine, -1, L"machine", -1, TRUE) != CSTR_EQUAL)
    return E_INVALIDARG;
  return Guarded([install] { return install ? InstallForAllUsers() : UninstallForAllUsers(); });
}
