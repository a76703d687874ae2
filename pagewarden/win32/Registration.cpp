/*
 * Writes and removes the COM registration of the guard class. Registering reads the class
 * description, plus the library's version and id, from the type library inside this module. It
 * builds a ClassRegistration from these and the server path, writes it to the account's or the
 * machine's classes, and then registers the type library. The machine install adds a mark once
 * registration has succeeded. Both removals delete only the class entries and report success
 * without checking.
 */
#include "pagewarden/win32/Registration.h"

#include <oleauto.h>
#include <olectl.h>
#include <wrl/client.h>

#include <string>

#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Registry.h"
#include "pagewarden/ClassRegistration.h"
#include "pagewarden/win32/GuardIds.h"
#include "pagewarden/win32/ServerModule.h"

namespace tallyra::pagewarden::win32 {
namespace {

using Microsoft::WRL::ComPtr;
using tallyra::win32::FromWide;

std::string BracedId(const GUID& id) {
  wchar_t text[40] = {};
  // Forty wide characters hold a braced GUID's 38 characters plus the terminating NUL.
  StringFromGUID2(id, text, 40);
  return FromWide(text);
}

// Frees the BSTR from GetDocumentation on every later return from ReadEntries, including the early
// failure return.
struct FreedString {
  BSTR text = nullptr;
  ~FreedString() { SysFreeString(text); }
};

// The browser loads the server by this path: without blanks, and within
// MAX_PATH characters.
std::wstring ServerPath(const std::wstring& path) {
  // The path is shortened when NeedsShortPath asks for it, or when it reaches MAX_PATH characters;
  // a 260-character path, for example, is shortened.
  const bool shorten = NeedsShortPath(FromWide(path)) || path.size() >= MAX_PATH;
  return shorten ? tallyra::win32::ShortPath(path) : path;
}

// The class's rows from the library's own type library, loaded from
// `libraryPath` and handed back for its registration.
HRESULT ReadEntries(const std::wstring& path, const std::wstring& libraryPath,
                    ComPtr<ITypeLib>& library, ClassRegistration& entries) {
  HRESULT result = LoadTypeLibEx(libraryPath.c_str(), REGKIND_NONE, &library);
  if (FAILED(result)) return result;
  ComPtr<ITypeInfo> guardClass;
  result = library->GetTypeInfoOfGuid(kGuardClassId, &guardClass);
  if (FAILED(result)) return result;
  FreedString description;
  // MEMBERID_NIL asks for the class's own doc string rather than a member's.
  result = guardClass->GetDocumentation(MEMBERID_NIL, nullptr, &description.text, nullptr, nullptr);
  if (FAILED(result)) return result;
  TLIBATTR* attributes = nullptr;
  result = library->GetLibAttr(&attributes);
  if (FAILED(result)) return result;
  const std::string version =
      std::to_string(attributes->wMajorVerNum) + "." + std::to_string(attributes->wMinorVerNum);
  const std::string libraryId = BracedId(attributes->guid);
  library->ReleaseTLibAttr(attributes);

  entries = ClassRegistration{
      .classId = BracedId(kGuardClassId),
      .progId = FromWide(kGuardProgId),
      .description = description.text ? FromWide(description.text) : std::string(),
      .serverPath = FromWide(ServerPath(path)),
      .version = version,
      .typeLibraryId = libraryId,
  };
  return S_OK;
}

// The class's rows in `place`, then the type library.
HRESULT Register(const std::wstring& path, ClassesPlace place) {
  // An empty module path cannot be registered.
  if (path.empty()) return SELFREG_E_CLASS;
  // Loaded, and registered for the browser to load, by a path the type
  // library loader can take.
  std::wstring libraryPath = tallyra::win32::ModulePathForOldLoaders(ThisModule());
  ComPtr<ITypeLib> library;
  ClassRegistration entries;
  const HRESULT result = ReadEntries(path, libraryPath, library, entries);
  if (FAILED(result)) return result;
  tallyra::win32::Win32Registry registry;
  if (!WriteClassEntries(registry, entries, place)) return SELFREG_E_CLASS;
  // The type library is registered only after the class entries are written, under the same path
  // it was loaded from.
  return RegisterTypeLib(library.Get(), libraryPath.data(), nullptr);
}

}  // namespace

HRESULT RegisterServer() {
  return Register(tallyra::win32::ModulePath(ThisModule()), kAccountClasses);
}

HRESULT InstallForAllUsers() {
  const std::wstring path = tallyra::win32::ModulePath(ThisModule());
  const HRESULT result = Register(path, kMachineClasses);
  if (FAILED(result)) return result;
  tallyra::win32::Win32Registry registry;
  // The mark records the module's full path, not the shortened one. If the mark cannot be written,
  // the install fails even though the class is already registered.
  return MarkInstalledForAllUsers(registry, BracedId(kGuardClassId), FromWide(path))
             ? result
             : SELFREG_E_CLASS;
}

HRESULT UninstallForAllUsers() {
  tallyra::win32::Win32Registry registry;
  // The outcome of the removal is not checked, so uninstalling always reports S_OK.
  RemoveClassEntries(registry, BracedId(kGuardClassId), FromWide(kGuardProgId), kMachineClasses);
  return S_OK;
}

HRESULT UnregisterServer() {
  tallyra::win32::Win32Registry registry;
  RemoveClassEntries(registry, BracedId(kGuardClassId), FromWide(kGuardProgId));
  return S_OK;
}

}  // namespace tallyra::pagewarden::win32
