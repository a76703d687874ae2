/*
 * Serves the single static class object of the guard. QueryInterface hands out only IUnknown and
 * IClassFactory, CreateInstance passes straight to GuardObject::Create, and LockServer moves the
 * module count that DllCanUnloadNow reads.
 */
#include "pagewarden/win32/ClassFactory.h"

#include "pagewarden/win32/GuardObject.h"
#include "pagewarden/win32/ServerModule.h"

namespace tallyra::pagewarden::win32 {

HRESULT ClassFactory::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IClassFactory) {
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  return GuardObject::Create(outer, riid, object);
}

HRESULT ClassFactory::LockServer(BOOL lock) {
  if (lock)
    LockModule();
  else
    UnlockModule();
  return S_OK;
}

ClassFactory& GuardClassFactory() {
  // A function-local static is built once, under the runtime's own lock.
  static ClassFactory factory;
  return factory;
}

}  // namespace tallyra::pagewarden::win32
