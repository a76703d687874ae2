/*
 * Reads network adapters, interface counters and the IPv4 TCP table through IP Helper functions
 * looked up by name at run time, so a missing export disables only the read that needs it. One
 * process-wide IpHelperLibrary holds the module and its function pointers. Each Win32IpHelper
 * keeps its own reused buffers and a map from interface index to LUID, all under one mutex.
 * ReadInterfaces fills that map from the 64-bit table, and ReadInterface uses it afterwards,
 * falling back to the index for interfaces no table read has seen.
 */
#include "tallyra/detector/win32/Win32IpHelper.h"

// clang-format off
#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <netioapi.h>
// clang-format on

#include <cstring>

#include "common/win32/AnsiCodec.h"
#include "common/win32/Handles.h"
#include "tallyra/detector/win32/SizedRead.h"

namespace tallyra::detector::win32 {
namespace {

using ::tallyra::win32::AnsiCodec;
using ::tallyra::win32::UniqueLibrary;

using GetAdaptersInfoFn = DWORD(WINAPI*)(PIP_ADAPTER_INFO, PULONG);
using GetIfTableFn = DWORD(WINAPI*)(PMIB_IFTABLE, PULONG, BOOL);
using GetTcpTableFn = DWORD(WINAPI*)(PMIB_TCPTABLE, PULONG, BOOL);
using GetIfTable2Fn = DWORD(WINAPI*)(PMIB_IF_TABLE2*);
using GetIfEntry2Fn = DWORD(WINAPI*)(PMIB_IF_ROW2);
using GetIfEntryFn = DWORD(WINAPI*)(PMIB_IFROW);
using FreeMibTableFn = VOID(WINAPI*)(PVOID);

// Members initialise in declaration order, so module must stay first: every Find runs after the
// load, and each yields nullptr when the load failed.
struct IpHelperLibrary {
  UniqueLibrary module{LoadLibraryW(L"IPHLPAPI.DLL")};
  GetAdaptersInfoFn getAdaptersInfo = Find<GetAdaptersInfoFn>("GetAdaptersInfo");
  GetIfTableFn getIfTable = Find<GetIfTableFn>("GetIfTable");
  GetTcpTableFn getTcpTable = Find<GetTcpTableFn>("GetTcpTable");
  GetIfTable2Fn getIfTable2 = Find<GetIfTable2Fn>("GetIfTable2");
  GetIfEntry2Fn getIfEntry2 = Find<GetIfEntry2Fn>("GetIfEntry2");
  GetIfEntryFn getIfEntry = Find<GetIfEntryFn>("GetIfEntry");
  FreeMibTableFn freeMibTable = Find<FreeMibTableFn>("FreeMibTable");

  template <typename Fn>
  Fn Find(const char* name) const {
    if (!module) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module.get(), name)));
  }
};

// The function-local static loads the library once, on first use, with initialisation the language
// makes thread-safe; it is kept until exit.
const IpHelperLibrary& Library() {
  static const IpHelperLibrary library;
  return library;
}

// Stops at the first NUL or at capacity, whichever comes first, so a field filled to the end
// without a terminator is still bounded: capacity 4 over "ab\0x" gives "ab", over "abcd" gives
// "abcd".
std::string FixedText(const char* text, std::size_t capacity) {
  return std::string(text, strnlen(text, capacity));
}

// The row from the 64-bit table carries 64-bit octet counts and sets the fourth value true; the
// MIB_IFROW overload sets it false and widens 32-bit counts.
InterfaceCounters CountersOf(const MIB_IF_ROW2& row) {
  return InterfaceCounters{static_cast<std::uint32_t>(row.InterfaceIndex), row.InOctets,
                           row.OutOctets, true, row.OperStatus == IfOperStatusUp};
}

InterfaceCounters CountersOf(const MIB_IFROW& row) {
  return InterfaceCounters{row.dwIndex, row.dwInOctets, row.dwOutOctets, false,
                           row.dwOperStatus == IF_OPER_STATUS_OPERATIONAL};
}

}  // namespace

// Only GetAdaptersInfo decides whether the helper counts as loaded; the other functions may still
// be absent.
bool Win32IpHelper::Loaded() const { return Library().getAdaptersInfo != nullptr; }

bool Win32IpHelper::ReadAdapters(std::vector<AdapterInfo>& rows) {
  auto get = Library().getAdaptersInfo;
  if (!get) return false;
  std::lock_guard lock(mutex_);
  // GetAdaptersInfo reports a too-small buffer with ERROR_BUFFER_OVERFLOW, the code handed to
  // ReadSized here; the uint64 buffer keeps the structures aligned.
  DWORD result = ReadSized(adapterBuffer_, ERROR_BUFFER_OVERFLOW, [&](void* data, ULONG* size) {
    return get(static_cast<PIP_ADAPTER_INFO>(data), size);
  });
  std::size_t count = 0;
  // No adapters is a successful read with an empty list, not a failure.
  if (result == ERROR_NO_DATA) {
    rows.clear();
    return true;
  }
  if (result != NO_ERROR) return false;
  static const AnsiCodec codec;
  auto* adapter = reinterpret_cast<const IP_ADAPTER_INFO*>(adapterBuffer_.data());
  // The adapters form a list linked through Next inside adapterBuffer_. Existing rows are
  // overwritten in place and appended only when the list is longer. Only the first IP address and
  // the first gateway of each adapter are taken.
  for (; adapter; adapter = adapter->Next, ++count) {
    if (rows.size() <= count) rows.emplace_back();
    AdapterInfo& row = rows[count];
    row.index = adapter->Index;
    row.description =
        codec.ToUtf8(FixedText(adapter->Description, sizeof adapter->Description)).text;
    // Clamped to the array's size, so a larger reported length cannot read past Address.
    UINT length = std::min<UINT>(adapter->AddressLength, sizeof adapter->Address);
    row.physicalAddress.assign(adapter->Address, adapter->Address + length);
    row.ipAddress = FixedText(adapter->IpAddressList.IpAddress.String,
                              sizeof adapter->IpAddressList.IpAddress.String);
    row.gatewayAddress = FixedText(adapter->GatewayList.IpAddress.String,
                                   sizeof adapter->GatewayList.IpAddress.String);
  }
  // Drops rows left over from a longer previous read; count equals the number of adapters walked.
  rows.resize(count);
  return true;
}

bool Win32IpHelper::ReadInterfaces(std::vector<InterfaceCounters>& rows) {
  const IpHelperLibrary& library = Library();
  // The 64-bit table is used only when FreeMibTable is also present, because the system allocates
  // that table and FreeMibTable releases it.
  if (library.getIfTable2 && library.freeMibTable) {
    PMIB_IF_TABLE2 table = nullptr;
    if (library.getIfTable2(&table) != NO_ERROR) return false;
    std::lock_guard lock(mutex_);
    // The LUID map is rebuilt on every 64-bit read, so interfaces gone since the last read stop
    // resolving.
    luids_.clear();
    rows.resize(table->NumEntries);
    for (ULONG i = 0; i < table->NumEntries; ++i) {
      const MIB_IF_ROW2& row = table->Table[i];
      rows[i] = CountersOf(row);
      luids_[rows[i].index] = row.InterfaceLuid.Value;
    }
    library.freeMibTable(table);
    return true;
  }
  // Fallback 32-bit table, read unsorted into tableBuffer_; luids_ is left as it was.
  if (!library.getIfTable) return false;
  std::lock_guard lock(mutex_);
  DWORD result = ReadSized(tableBuffer_, ERROR_INSUFFICIENT_BUFFER, [&](void* data, ULONG* size) {
    return library.getIfTable(static_cast<PMIB_IFTABLE>(data), size, FALSE);
  });
  if (result != NO_ERROR) return false;
  auto* table = reinterpret_cast<const MIB_IFTABLE*>(tableBuffer_.data());
  rows.resize(table->dwNumEntries);
  for (DWORD i = 0; i < table->dwNumEntries; ++i) rows[i] = CountersOf(table->table[i]);
  return true;
}

bool Win32IpHelper::ReadInterface(std::uint32_t index, InterfaceCounters& row) {
  const IpHelperLibrary& library = Library();
  // A LUID remembered from the last table read is tried first; without one, the zero LUID makes
  // the system find the row by InterfaceIndex. The lock covers only the map lookup, not the system
  // call.
  if (library.getIfTable2 && library.getIfEntry2) {
    MIB_IF_ROW2 entry{};
    {
      std::lock_guard lock(mutex_);
      auto found = luids_.find(index);
      if (found != luids_.end()) entry.InterfaceLuid.Value = found->second;
    }
    if (!entry.InterfaceLuid.Value) entry.InterfaceIndex = index;
    // Rejects the row when the remembered LUID now answers with another index, so a stale map
    // entry never returns a different interface's counters.
    if (library.getIfEntry2(&entry) != NO_ERROR || entry.InterfaceIndex != index) return false;
    row = CountersOf(entry);
    return true;
  }
  if (!library.getIfEntry) return false;
  MIB_IFROW entry{};
  entry.dwIndex = index;
  if (library.getIfEntry(&entry) != NO_ERROR) return false;
  row = CountersOf(entry);
  return true;
}

bool Win32IpHelper::ReadTcpTable(std::vector<TcpRow>& rows) {
  auto get = Library().getTcpTable;
  if (!get) return false;
  std::lock_guard lock(mutex_);
  // Shares tableBuffer_ with the 32-bit interface read; both hold mutex_ while using it. TRUE asks
  // for a sorted table.
  DWORD result = ReadSized(tableBuffer_, ERROR_INSUFFICIENT_BUFFER, [&](void* data, ULONG* size) {
    return get(static_cast<PMIB_TCPTABLE>(data), size, TRUE);
  });
  if (result != NO_ERROR) return false;
  auto* table = reinterpret_cast<const MIB_TCPTABLE*>(tableBuffer_.data());
  rows.resize(table->dwNumEntries);
  for (DWORD i = 0; i < table->dwNumEntries; ++i) {
    const MIB_TCPROW& source = table->table[i];
    TcpRow& row = rows[i];
    row.state = source.dwState;
    // The four address bytes are copied as stored, in network byte order.
    std::memcpy(row.localAddress.data(), &source.dwLocalAddr, 4);
    std::memcpy(row.remoteAddress.data(), &source.dwRemoteAddr, 4);
    // The port sits in the low 16 bits in network order: port 80 is stored as 0x5000, and ntohs
    // turns it back into 80.
    row.localPort = ntohs(static_cast<u_short>(source.dwLocalPort));
    row.remotePort = ntohs(static_cast<u_short>(source.dwRemotePort));
  }
  return true;
}

}  // namespace tallyra::detector::win32
