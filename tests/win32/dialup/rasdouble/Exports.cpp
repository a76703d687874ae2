// The Remote Access functions of the test double, over ScriptedPhonebook.
#include <ras.h>
#include <raserror.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "tests/win32/dialup/rasdouble/ScriptedPhonebook.h"

using tallyra::detector::dialup::test::DialPlan;
using tallyra::detector::dialup::test::ScriptedPhonebook;

namespace {

// Copies at most N-1 characters and always ends the field with a null, so a long text is cut
// instead of overrunning the fixed array.
template <std::size_t N>
void CopyTo(WCHAR (&field)[N], const std::wstring& text) {
  auto length = std::min(text.size(), N - 1);
  std::copy_n(text.begin(), length, field);
  field[length] = L'\0';
}

// wcsnlen stops at N, so a field without a terminating null still reads as its full N characters.
template <std::size_t N>
std::wstring TextOf(const WCHAR (&field)[N]) {
  return std::wstring(field, wcsnlen(field, N));
}

// Returned by the projection query while a connection has not yet reached RASCS_Connected.
constexpr DWORD kProjectionNotComplete = 730;

// The notifier of type 2 that RasDial takes.
using Notifier = DWORD(WINAPI*)(ULONG_PTR, DWORD, HRASCONN, UINT, RASCONNSTATE, DWORD, DWORD);

// Connection keys travel as opaque HRASCONN values and are turned back into the same integers.
HRASCONN ToHandle(std::uintptr_t handle) { return reinterpret_cast<HRASCONN>(handle); }
std::uintptr_t FromHandle(HRASCONN handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// Walks a dial through its planned states, one notification each, the way
// the system does on a thread of its own.
void RunDial(std::uintptr_t handle, ULONG_PTR callbackId, Notifier notify, DialPlan plan) {
  // Each state comes 20 ms after the last, and only the final state carries the plan's error. So a
  // plan of 0,5 with 691 reports 0 with no error, then 5 with 691. An empty plan sends nothing and
  // leaves the connection at RASCS_OpenPort.
  for (std::size_t i = 0; i < plan.states.size(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bool last = i + 1 == plan.states.size();
    DWORD error = last ? plan.finalError : 0;
    {
      auto& phonebook = ScriptedPhonebook::Instance();
      auto lock = phonebook.Lock();
      auto it = phonebook.connections.find(handle);
      // A hang-up that erased the connection ends the walk without further notifications.
      if (it == phonebook.connections.end()) return;  // hung up meanwhile
      it->second.state = plan.states[i];
      it->second.error = error;
      // The address is set only once the connection reaches RASCS_Connected, and the projection
      // query answers only in that state.
      if (plan.states[i] == RASCS_Connected) it->second.ipAddress = plan.ipAddress;
    }
    // Called after the lock's scope ends, so a callback that calls another export of the double
    // does not wait on a lock this thread holds.
    notify(callbackId, 0, ToHandle(handle), WM_RASDIALEVENT,
           static_cast<RASCONNSTATE>(plan.states[i]), error, 0);
  }
}

}  // namespace

extern "C" {

// Checks dwSize of the first element, then works out the bytes needed for all entries. If the
// buffer is too small it returns ERROR_BUFFER_TOO_SMALL with *size set, so the caller can grow the
// buffer and call again; three entries, for example, need three RASENTRYNAMEW.
DWORD WINAPI RasEnumEntriesW(LPCWSTR, LPCWSTR, LPRASENTRYNAMEW names, LPDWORD size, LPDWORD count) {
  if (!names || !size || !count || names->dwSize != sizeof(RASENTRYNAMEW)) {
    return ERROR_INVALID_SIZE;
  }
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  DWORD needed = static_cast<DWORD>(phonebook.entries.size() * sizeof(RASENTRYNAMEW));
  if (*size < needed) {
    *size = needed;
    return ERROR_BUFFER_TOO_SMALL;
  }
  for (std::size_t i = 0; i < phonebook.entries.size(); ++i) {
    names[i].dwSize = sizeof(RASENTRYNAMEW);
    CopyTo(names[i].szEntryName, phonebook.entries[i].name);
  }
  *size = needed;
  *count = static_cast<DWORD>(phonebook.entries.size());
  return ERROR_SUCCESS;
}

// Fills the user and domain, and the password only when the entry keeps it; the callback and phone
// numbers are cleared.
DWORD WINAPI RasGetEntryDialParamsW(LPCWSTR, LPRASDIALPARAMSW params, LPBOOL passwordStored) {
  if (!params || params->dwSize != sizeof(RASDIALPARAMSW)) return ERROR_INVALID_SIZE;
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  const auto* entry = phonebook.FindEntry(TextOf(params->szEntryName));
  if (!entry) return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
  CopyTo(params->szUserName, entry->user);
  CopyTo(params->szPassword, entry->passwordStored ? entry->password : L"");
  CopyTo(params->szDomain, entry->domain);
  CopyTo(params->szCallbackNumber, L"");
  CopyTo(params->szPhoneNumber, L"");
  // The stored flag is written only if the caller passed a place for it.
  if (passwordStored) *passwordStored = entry->passwordStored;
  return ERROR_SUCCESS;
}

// removePassword clears the kept password; otherwise the given password is kept.
DWORD WINAPI RasSetEntryDialParamsW(LPCWSTR, LPRASDIALPARAMSW params, BOOL removePassword) {
  if (!params || params->dwSize != sizeof(RASDIALPARAMSW)) return ERROR_INVALID_SIZE;
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  auto* entry = phonebook.FindEntry(TextOf(params->szEntryName));
  if (!entry) return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
  entry->user = TextOf(params->szUserName);
  entry->domain = TextOf(params->szDomain);
  entry->passwordStored = !removePassword;
  entry->password = removePassword ? L"" : TextOf(params->szPassword);
  return ERROR_SUCCESS;
}

DWORD WINAPI RasGetEntryPropertiesW(LPCWSTR, LPCWSTR name, LPRASENTRYW properties, LPDWORD size,
                                    LPBYTE, LPDWORD) {
  // A null or short buffer is the size query. It reports sizeof(RASENTRYW) before dwSize is
  // checked, so a call with no buffer still learns the size.
  if (!size) return ERROR_INVALID_PARAMETER;
  if (!properties || *size < sizeof(RASENTRYW)) {
    *size = sizeof(RASENTRYW);
    return ERROR_BUFFER_TOO_SMALL;
  }
  if (properties->dwSize != sizeof(RASENTRYW)) return ERROR_INVALID_SIZE;
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  const auto* entry = phonebook.FindEntry(name ? name : L"");
  if (!entry) return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
  CopyTo(properties->szLocalPhoneNumber, entry->phone);
  CopyTo(properties->szDeviceType, entry->deviceType);
  CopyTo(properties->szDeviceName, entry->deviceName);
  return ERROR_SUCCESS;
}

DWORD WINAPI RasDialW(LPRASDIALEXTENSIONS, LPCWSTR, LPRASDIALPARAMSW params, DWORD notifierType,
                      LPVOID notifier, LPHRASCONN connection) {
  if (!params || !connection || params->dwSize != sizeof(RASDIALPARAMSW)) {
    return ERROR_INVALID_SIZE;
  }
  // Only the type-2 notifier is supported; any other type returns ERROR_INVALID_PARAMETER.
  if (notifierType != 2 || !notifier) return ERROR_INVALID_PARAMETER;
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  auto name = TextOf(params->szEntryName);
  if (!phonebook.FindEntry(name)) return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
  DialPlan plan;
  // An entry with no dial line gets an empty plan.
  if (auto it = phonebook.dialPlans.find(name); it != phonebook.dialPlans.end()) plan = it->second;
  // The connection exists, in state RASCS_OpenPort, before the dial thread starts, so the handle
  // is valid as soon as RasDialW returns.
  auto handle = phonebook.AddConnection(name, RASCS_OpenPort, L"");
  *connection = ToHandle(handle);
  // Detached: a dial of the double ends by itself within a second.
  std::thread(RunDial, handle, params->dwCallbackId, reinterpret_cast<Notifier>(notifier), plan)
      .detach();
  return ERROR_SUCCESS;
}

DWORD WINAPI RasHangUpW(HRASCONN connection) {
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  // Erasing an unknown or already hung-up handle returns ERROR_INVALID_HANDLE. The erase also ends
  // a running dial at its next step.
  return phonebook.connections.erase(FromHandle(connection)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

DWORD WINAPI RasEnumConnectionsW(LPRASCONNW connections, LPDWORD size, LPDWORD count) {
  if (!connections || !size || !count || connections->dwSize != sizeof(RASCONNW)) {
    return ERROR_INVALID_SIZE;
  }
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  // Uses the same size rules as RasEnumEntriesW, measured in RASCONNW.
  DWORD needed = static_cast<DWORD>(phonebook.connections.size() * sizeof(RASCONNW));
  if (*size < needed) {
    *size = needed;
    return ERROR_BUFFER_TOO_SMALL;
  }
  DWORD i = 0;
  for (const auto& [handle, connection] : phonebook.connections) {
    // Zeroed first, so fields the double does not fill read as empty.
    ZeroMemory(&connections[i], sizeof(RASCONNW));
    connections[i].dwSize = sizeof(RASCONNW);
    connections[i].hrasconn = ToHandle(handle);
    CopyTo(connections[i].szEntryName, connection.entryName);
    CopyTo(connections[i].szDeviceType, connection.deviceType);
    CopyTo(connections[i].szDeviceName, connection.deviceName);
    ++i;
  }
  *size = needed;
  *count = i;
  return ERROR_SUCCESS;
}

DWORD WINAPI RasGetConnectStatusW(HRASCONN connection, LPRASCONNSTATUSW status) {
  if (!status || status->dwSize != sizeof(RASCONNSTATUSW)) return ERROR_INVALID_SIZE;
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  auto it = phonebook.connections.find(FromHandle(connection));
  if (it == phonebook.connections.end()) return ERROR_INVALID_HANDLE;
  // Reports the state and error that the dial thread last stored.
  status->rasconnstate = static_cast<RASCONNSTATE>(it->second.state);
  status->dwError = it->second.error;
  CopyTo(status->szDeviceType, it->second.deviceType);
  CopyTo(status->szDeviceName, it->second.deviceName);
  return ERROR_SUCCESS;
}

DWORD WINAPI RasGetProjectionInfoW(HRASCONN connection, RASPROJECTION projection, LPVOID info,
                                   LPDWORD size) {
  // Only the PPP IP projection is answered.
  if (projection != RASP_PppIp || !info || !size || *size < sizeof(RASPPPIPW)) {
    return ERROR_INVALID_PARAMETER;
  }
  auto* ip = static_cast<RASPPPIPW*>(info);
  if (ip->dwSize != sizeof(RASPPPIPW)) return ERROR_INVALID_SIZE;
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  auto it = phonebook.connections.find(FromHandle(connection));
  if (it == phonebook.connections.end()) return ERROR_INVALID_HANDLE;
  if (it->second.state != RASCS_Connected) return kProjectionNotComplete;
  ip->dwError = ERROR_SUCCESS;
  CopyTo(ip->szIpAddress, it->second.ipAddress);
  return ERROR_SUCCESS;
}

DWORD WINAPI RasGetErrorStringW(UINT code, LPWSTR text, DWORD length) {
  if (!text || length == 0) return ERROR_INVALID_PARAMETER;
  auto& phonebook = ScriptedPhonebook::Instance();
  auto lock = phonebook.Lock();
  auto it = phonebook.errorTexts.find(code);
  // A code with no scripted text returns ERROR_INVALID_PARAMETER.
  if (it == phonebook.errorTexts.end()) return ERROR_INVALID_PARAMETER;
  // Cut to length - 1 characters so the terminating null fits; a length of 0 was refused above.
  auto count = std::min<std::size_t>(it->second.size(), length - 1);
  std::copy_n(it->second.begin(), count, text);
  text[count] = L'\0';
  return ERROR_SUCCESS;
}

// No dialogs in tests: they return at once as if the user pressed OK.
DWORD WINAPI RasEditPhonebookEntryW(HWND, LPCWSTR, LPCWSTR) { return ERROR_SUCCESS; }
DWORD WINAPI RasCreatePhonebookEntryW(HWND, LPCWSTR) { return ERROR_SUCCESS; }

}  // extern "C"
