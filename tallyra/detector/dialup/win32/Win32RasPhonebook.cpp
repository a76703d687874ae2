/*
 * Implements RasPhonebook on the system's default phonebook through RasApiLibrary, converting
 * between UTF-8 strings and the fixed wide-character fields of the RAS records. Variable-length
 * results are read into vectors of records sized from the byte count the system reports, with one
 * retry when the first buffer is too small. Each dial registers its callback with the phonebook's
 * RasDialCallbacks::Owner and carries the id in the dial parameters, so notifications arrive
 * through RasDialCallbacks::Notify.
 */
#include "tallyra/detector/dialup/win32/Win32RasPhonebook.h"

#include <algorithm>
#include <memory>

#include "common/win32/Wide.h"

namespace tallyra::detector::dialup::win32 {

namespace {

using ::tallyra::win32::FromWide;
using ::tallyra::win32::ToWide;

template <std::size_t N>
void CopyTo(WCHAR (&field)[N], const std::string& utf8) {
  auto wide = ToWide(utf8);
  // Truncates to N - 1 characters and always terminates: a field of 5 WCHARs given "abcdefg" holds
  // "abcd" and a null.
  auto length = std::min(wide.size(), N - 1);
  std::copy_n(wide.begin(), length, field);
  field[length] = L'\0';
}

template <std::size_t N>
std::string TextOf(const WCHAR (&field)[N]) {
  // wcsnlen stops at N, so a field the system left unterminated is still read within its bounds.
  return FromWide(std::wstring_view(field, wcsnlen(field, N)));
}

// Dial parameters hold a password: wiped before their memory is given back.
struct DialParams {
  RASDIALPARAMSW record{};

  // dwSize tells the API which version of the record it is given, so it is set before any use.
  DialParams() { record.dwSize = sizeof(record); }
  explicit DialParams(const RasDialValues& values) : DialParams() {
    CopyTo(record.szEntryName, values.entryName);
    CopyTo(record.szPhoneNumber, values.phoneNumber);
    CopyTo(record.szCallbackNumber, values.callbackNumber);
    CopyTo(record.szUserName, values.userName);
    CopyTo(record.szPassword, values.password);
    CopyTo(record.szDomain, values.domain);
  }
  // SecureZeroMemory is not optimised away, unlike a plain memset on memory about to be released.
  ~DialParams() { SecureZeroMemory(&record, sizeof(record)); }
  // With copying deleted, the password lives in just this one record.
  DialParams(const DialParams&) = delete;
  DialParams& operator=(const DialParams&) = delete;
};

// Records of `size` bytes, aligned for T, the first one's dwSize set.
template <class T>
std::vector<T> RecordsFor(DWORD size) {
  // Rounds the byte count up to whole records, at least one: a size of 2.5 records gives 3. Only
  // the first record's dwSize is set because the API reads that one to learn the layout.
  std::vector<T> records(std::max<std::size_t>(1, (size + sizeof(T) - 1) / sizeof(T)), T{});
  records[0].dwSize = sizeof(T);
  return records;
}

HRASCONN ToHandle(RasConnHandle handle) { return reinterpret_cast<HRASCONN>(handle); }

}  // namespace

Win32RasPhonebook::~Win32RasPhonebook() = default;

RasError Win32RasPhonebook::EnumEntries(std::vector<std::string>& names) {
  // The first round offers one record. On ERROR_BUFFER_TOO_SMALL the API writes the bytes it needs
  // into size.
  auto records = RecordsFor<RASENTRYNAMEW>(sizeof(RASENTRYNAMEW));
  DWORD size = sizeof(RASENTRYNAMEW);
  DWORD count = 0;
  auto code = api_.EnumEntries(nullptr, nullptr, records.data(), &size, &count);
  if (code == ERROR_BUFFER_TOO_SMALL) {
    records = RecordsFor<RASENTRYNAMEW>(size);
    // size is reset to the vector's real byte count, which rounding may have made larger. A second
    // failure, even from a list that grew in between, is returned as is.
    size = static_cast<DWORD>(records.size() * sizeof(RASENTRYNAMEW));
    code = api_.EnumEntries(nullptr, nullptr, records.data(), &size, &count);
  }
  if (code != ERROR_SUCCESS) return code;
  names.clear();
  // Bounded by records.size() too, so a count larger than the buffer cannot read past it.
  for (DWORD i = 0; i < count && i < records.size(); ++i) {
    names.push_back(TextOf(records[i].szEntryName));
  }
  return ERROR_SUCCESS;
}

RasError Win32RasPhonebook::GetEntryDialParams(RasDialValues& values, bool& hasPassword) {
  DialParams params;
  auto& record = params.record;
  // Only the entry name goes in; the call fills in the rest of the record.
  CopyTo(record.szEntryName, values.entryName);
  BOOL stored = FALSE;
  auto code = api_.GetEntryDialParams(nullptr, &record, &stored);
  if (code != ERROR_SUCCESS) return code;
  values.entryName = TextOf(record.szEntryName);
  values.phoneNumber = TextOf(record.szPhoneNumber);
  values.callbackNumber = TextOf(record.szCallbackNumber);
  values.userName = TextOf(record.szUserName);
  values.password = TextOf(record.szPassword);
  values.domain = TextOf(record.szDomain);
  // stored reports whether the system has a saved password for the entry.
  hasPassword = stored != FALSE;
  return ERROR_SUCCESS;
}

RasError Win32RasPhonebook::GetEntryProperties(const std::string& entryName,
                                               RasEntryProperties& out) {
  // May throw DialupError on the first call if neither library has the function.
  auto getProperties = api_.GetEntryProperties();
  auto name = ToWide(entryName);
  auto records = RecordsFor<RASENTRYW>(sizeof(RASENTRYW));
  DWORD size = sizeof(RASENTRYW);
  // The two trailing nulls ask for no device-specific configuration.
  auto code = getProperties(nullptr, name.c_str(), records.data(), &size, nullptr, nullptr);
  if (code == ERROR_BUFFER_TOO_SMALL) {
    records = RecordsFor<RASENTRYW>(size);
    size = static_cast<DWORD>(records.size() * sizeof(RASENTRYW));
    code = getProperties(nullptr, name.c_str(), records.data(), &size, nullptr, nullptr);
  }
  if (code != ERROR_SUCCESS) return code;
  out.localPhoneNumber = TextOf(records[0].szLocalPhoneNumber);
  out.deviceType = TextOf(records[0].szDeviceType);
  out.deviceName = TextOf(records[0].szDeviceName);
  return ERROR_SUCCESS;
}

RasError Win32RasPhonebook::SetEntryDialParams(const RasDialValues& values, bool removePassword) {
  DialParams params(values);
  // TRUE asks the system to drop the saved password rather than store the one given.
  return api_.SetEntryDialParams(nullptr, &params.record, removePassword ? TRUE : FALSE);
}

RasError Win32RasPhonebook::Dial(const RasDialValues& values, RasDialCallback callback,
                                 RasConnHandle& handle) {
  DialParams params(values);
  // Registered before dialing, so a notification that arrives during the call finds its callback.
  // The id stays registered until the phonebook is destroyed, even if the dial fails.
  params.record.dwCallbackId = callbacks_.Add(std::move(callback));
  HRASCONN connection = nullptr;
  // Notifier type 2 matches Notify's RasDialFunc2 signature. The system then calls Notify with
  // dwCallbackId as its first argument.
  auto code = api_.Dial(nullptr, nullptr, &params.record, 2,
                        reinterpret_cast<LPVOID>(&RasDialCallbacks::Notify), &connection);
  // Written whatever code is, so a failed dial still passes back any connection handle the system
  // gave.
  handle = reinterpret_cast<RasConnHandle>(connection);
  return code;
}

RasError Win32RasPhonebook::HangUp(RasConnHandle handle) { return api_.HangUp(ToHandle(handle)); }

RasError Win32RasPhonebook::EnumConnections(std::vector<RasConnectionRecord>& connections) {
  // There is fixed room for 100 connections and no second round. If more are active, the API's
  // error is returned.
  constexpr DWORD kRoom = 100;
  auto records = RecordsFor<RASCONNW>(kRoom * sizeof(RASCONNW));
  DWORD size = kRoom * sizeof(RASCONNW);
  DWORD count = 0;
  if (auto code = api_.EnumConnections(records.data(), &size, &count); code != ERROR_SUCCESS) {
    return code;
  }
  connections.clear();
  for (DWORD i = 0; i < count && i < records.size(); ++i) {
    connections.push_back(
        {reinterpret_cast<RasConnHandle>(records[i].hrasconn), TextOf(records[i].szEntryName)});
  }
  return ERROR_SUCCESS;
}

RasError Win32RasPhonebook::GetConnectStatus(RasConnHandle handle, RasConnectionStatus& status) {
  // dwSize must hold the record's size before the call.
  RASCONNSTATUSW record{};
  record.dwSize = sizeof(record);
  if (auto code = api_.GetConnectStatus(ToHandle(handle), &record); code != ERROR_SUCCESS) {
    return code;
  }
  status.state = static_cast<std::int32_t>(record.rasconnstate);
  status.error = record.dwError;
  status.deviceType = TextOf(record.szDeviceType);
  status.deviceName = TextOf(record.szDeviceName);
  return ERROR_SUCCESS;
}

RasError Win32RasPhonebook::GetProjectedIpAddress(RasConnHandle handle, std::string& address) {
  RASPPPIPW projection{};
  projection.dwSize = sizeof(projection);
  DWORD size = sizeof(projection);
  // RASP_PppIp asks for the IP projection of a PPP link.
  auto code = api_.GetProjectionInfo(ToHandle(handle), RASP_PppIp, &projection, &size);
  if (code != ERROR_SUCCESS) return code;
  // The call can succeed while the projection itself failed. That error is then returned in its
  // place, and address is left untouched.
  if (projection.dwError != ERROR_SUCCESS) return projection.dwError;
  address = TextOf(projection.szIpAddress);
  return ERROR_SUCCESS;
}

std::string Win32RasPhonebook::ErrorString(RasError code) {
  // The buffer holds 256 WCHARs. If the lookup fails, an empty string is returned rather than an
  // error.
  WCHAR text[256] = {};
  if (api_.GetErrorString(code, text, 256) != ERROR_SUCCESS) return {};
  return TextOf(text);
}

RasError Win32RasPhonebook::EditEntry(const std::string& entryName) {
  // The temporary wide string lives until the call returns, so its c_str stays valid during it.
  return api_.EditPhonebookEntry(nullptr, nullptr, ToWide(entryName).c_str());
}

RasError Win32RasPhonebook::CreateEntry() { return api_.CreatePhonebookEntry(nullptr, nullptr); }

}  // namespace tallyra::detector::dialup::win32
