#include "tallyra/core/win32/RecstashLibrary.h"

#include <windows.h>

#include <cstdint>

#include "common/win32/Handles.h"
#include "common/win32/Wide.h"

namespace tallyra::core::win32 {
namespace {

using CreatDbProc = std::int32_t(__stdcall*)();
using InsertDataProc = std::int32_t(__stdcall*)(const ConnectionData*);

template <typename Proc, typename... Args>
StoreOutcome CallExport(const std::string& path, const char* name, Args... args) {
  const tallyra::win32::UniqueLibrary library(LoadLibraryW(tallyra::win32::ToWide(path).c_str()));
  if (!library) return StoreOutcome::NoLibrary;
  FARPROC found = GetProcAddress(library.get(), name);
  if (!found) return StoreOutcome::NoExport;
  const auto proc = reinterpret_cast<Proc>(reinterpret_cast<void*>(found));
  return proc(args...) == 0 ? StoreOutcome::Done : StoreOutcome::Failed;
}

}  // namespace

RecstashLibrary::RecstashLibrary(std::string path, const TextCodec& codec)
    : path_(std::move(path)), codec_(codec) {}

StoreOutcome RecstashLibrary::CreateTable() { return CallExport<CreatDbProc>(path_, "CreatDB"); }

StoreOutcome RecstashLibrary::Append(const SessionRecord& record) {
  const ConnectionDataBuffer data(record, codec_);
  return CallExport<InsertDataProc>(path_, "InsertData", data.Data());
}

}  // namespace tallyra::core::win32
