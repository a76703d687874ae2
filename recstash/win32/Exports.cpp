#include <cstdint>
#include <type_traits>

#include "common/ConnectionData.h"
#include "recstash/StoreCalls.h"
#include "recstash/win32/Win32StoreHost.h"

using tallyra::recstash::win32::Win32StoreHost;

// The calls catch everything themselves; making the host must not throw either.
static_assert(std::is_nothrow_default_constructible_v<Win32StoreHost>);

extern "C" __declspec(dllexport) std::int32_t __stdcall CreatDB() {
  return tallyra::recstash::CreatDbCall(Win32StoreHost{});
}

extern "C" __declspec(dllexport) std::int32_t
    __stdcall InsertData(const tallyra::ConnectionData* data) {
  return tallyra::recstash::InsertDataCall(Win32StoreHost{}, data);
}
