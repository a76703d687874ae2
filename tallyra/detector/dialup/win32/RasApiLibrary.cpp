/*
 * Binds the Remote Access functions of rasapi32.dll to typed members at construction. It throws
 * DialupError when the library or any one function cannot be found. RasGetEntryProperties is bound
 * lazily instead, falling back to rnaph.dll when rasapi32.dll lacks the wide name.
 */
#include "tallyra/detector/dialup/win32/RasApiLibrary.h"

#include "tallyra/detector/dialup/DialupError.h"

namespace tallyra::detector::dialup::win32 {

namespace {

// Loaded once and never released: the system's dial threads run code of it
// for as long as a connection made through it lives.
HMODULE Rasapi32() {
  // As a function-local static it is loaded once even with concurrent callers. If loading fails,
  // the null stays and every later call throws again.
  static HMODULE module = LoadLibraryW(L"rasapi32.dll");
  if (!module) throw DialupError("Error opening rasapi32.dll");
  return module;
}

template <class Function>
Function Bind(HMODULE module, const char* name) {
  auto address = GetProcAddress(module, name);
  if (!address) throw DialupError(std::string("Function ") + name + " not found!");
  // GetProcAddress returns FARPROC; going through void* converts it to the member's own pointer
  // type.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

}  // namespace

// decltype(member) is the member's declared function pointer type, so each lookup is cast to
// exactly what the member expects.
#define TALLYRA_BIND(member, name) member(Bind<decltype(member)>(rasapi32_, name))

RasApiLibrary::RasApiLibrary()
    : rasapi32_(Rasapi32()),
      TALLYRA_BIND(EnumEntries, "RasEnumEntriesW"),
      TALLYRA_BIND(GetEntryDialParams, "RasGetEntryDialParamsW"),
      TALLYRA_BIND(SetEntryDialParams, "RasSetEntryDialParamsW"),
      TALLYRA_BIND(Dial, "RasDialW"),
      TALLYRA_BIND(HangUp, "RasHangUpW"),
      TALLYRA_BIND(EnumConnections, "RasEnumConnectionsW"),
      TALLYRA_BIND(GetConnectStatus, "RasGetConnectStatusW"),
      TALLYRA_BIND(GetProjectionInfo, "RasGetProjectionInfoW"),
      TALLYRA_BIND(GetErrorString, "RasGetErrorStringW"),
      TALLYRA_BIND(EditPhonebookEntry, "RasEditPhonebookEntryW"),
      TALLYRA_BIND(CreatePhonebookEntry, "RasCreatePhonebookEntryW") {}

#undef TALLYRA_BIND

decltype(&RasGetEntryPropertiesW) RasApiLibrary::GetEntryProperties() {
  // If the rnaph.dll path throws, call_once leaves the flag unset, so the next call retries the
  // whole binding.
  std::call_once(propertiesBound_, [this] {
    constexpr const char* kName = "RasGetEntryProperties";
    if (auto address = GetProcAddress(rasapi32_, "RasGetEntryPropertiesW")) {
      getEntryProperties_ =
          reinterpret_cast<decltype(getEntryProperties_)>(reinterpret_cast<void*>(address));
      return;
    }
    rnaph_.reset(LoadLibraryW(L"rnaph.dll"));
    if (!rnaph_) throw DialupError("Error opening rnaph.dll");
    getEntryProperties_ = Bind<decltype(getEntryProperties_)>(rnaph_.get(), kName);
  });
  return getEntryProperties_;
}

}  // namespace tallyra::detector::dialup::win32
