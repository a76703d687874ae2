/*
 * Calls Recstash's two exports, CreatDB and InsertData, by binding them at run time for each call.
 * Every call loads the library from path_, looks up the export by name and calls it. UniqueLibrary
 * releases the library when the call returns, so nothing stays loaded between calls.
 */
#include "tallyra/core/win32/RecstashLibrary.h"

#include <windows.h>

#include <cstdint>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::core::win32 {
namespace {

using CreatDbProc = std::int32_t(__stdcall*)();
using InsertDataProc = std::int32_t(__stdcall*)(const ConnectionData*);

// A library that does not load gives NoLibrary, a missing export gives NoExport, and a non-zero
// return gives Failed. Only Done carries the repaired last error.
template <typename Proc, typename... Args>
StoreResult CallExport(const std::string& path, const char* name, Args... args) {
  const tallyra::win32::UniqueLibrary library(LoadLibraryW(tallyra::win32::ToWide(path).c_str()));
  if (!library) return {StoreOutcome::NoLibrary};
  FARPROC found = GetProcAddress(library.get(), name);
  if (!found) return {StoreOutcome::NoExport};
  const auto proc = reinterpret_cast<Proc>(reinterpret_cast<void*>(found));
  // The last error is cleared first, so the value read afterwards reflects only this call.
  SetLastError(0);
  const std::int32_t result = proc(args...);
  // Read before the library is unloaded, which may change it.
  const DWORD told = GetLastError();
  if (result != 0) return {StoreOutcome::Failed};
  return {StoreOutcome::Done, RepairOfLastError(told)};
}

}  // namespace

RecstashLibrary::RecstashLibrary(std::string path, const TextCodec& codec)
    : path_(std::move(path)), codec_(codec) {}

StoreResult RecstashLibrary::CreateTable() { return CallExport<CreatDbProc>(path_, "CreatDB"); }

StoreResult RecstashLibrary::Append(const SessionRecord& record) {
  // The record is encoded through `codec_` into a buffer that lives until CallExport returns,
  // which covers the whole export call.
  const ConnectionDataBuffer data(record, codec_);
  return CallExport<InsertDataProc>(path_, "InsertData", data.Data());
}

}  // namespace tallyra::core::win32
