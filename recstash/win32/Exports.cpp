#include <windows.h>

#include <cstdint>
#include <type_traits>

#include "common/ConnectionData.h"
#include "common/RecordsRepair.h"
#include "recstash/StoreCalls.h"
#include "recstash/win32/Win32StoreHost.h"

using tallyra::recstash::StoreResult;
using tallyra::recstash::win32::Win32StoreHost;

// The calls catch everything themselves; making the host must not throw either.
static_assert(std::is_nothrow_default_constructible_v<Win32StoreHost>);

namespace {

// The repair goes last, so that nothing the library does afterwards
// overwrites it before the caller reads GetLastError.
std::int32_t Told(StoreResult result) {
  SetLastError(tallyra::LastErrorOf(result.repair));
  return result.code;
}

}  // namespace

extern "C" __declspec(dllexport) std::int32_t __stdcall CreatDB() {
  StoreResult result;
  {
    const Win32StoreHost host;
    result = tallyra::recstash::CreatDbCall(host);
  }
  return Told(result);
}

extern "C" __declspec(dllexport) std::int32_t
    __stdcall InsertData(const tallyra::ConnectionData* data) {
  StoreResult result;
  {
    const Win32StoreHost host;
    result = tallyra::recstash::InsertDataCall(host, data);
  }
  return Told(result);
}
