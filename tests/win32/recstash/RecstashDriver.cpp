// Drives Recstash.dll the way Tallyra does: load it from this program's
// folder by full path, look the export up by name, call it, unload it.
//   recstash_driver create
//   recstash_driver insert <begin> <end> <seconds> <received> <sent> <net name>
//   recstash_driver bench <rows>
// The exit code is the export's result (for bench: 1 when any call failed);
// 100 and above: the driver failed.

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ConnectionData.h"
#include "common/win32/AnsiCodec.h"
#include "common/win32/Handles.h"
#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"

namespace {

using tallyra::ConnectionData;
using CreatDbFn = std::int32_t(__stdcall*)();
using InsertDataFn = std::int32_t(__stdcall*)(const ConnectionData*);

constexpr int kNoLibrary = 100;
constexpr int kNoExport = 101;
constexpr int kUsage = 102;

std::filesystem::path LibraryPath() { return tallyra::win32::ModuleFolder() / L"Recstash.dll"; }

// Load, look up, call, unload: one use of the library.
template <typename Fn, typename... Args>
int CallExport(const char* name, Args... args) {
  tallyra::win32::UniqueLibrary library(LoadLibraryW(LibraryPath().c_str()));
  if (!library) return kNoLibrary;
  auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library.get(), name)));
  if (!fn) return kNoExport;
  return fn(args...);
}

struct Texts {
  std::string netName;
  std::string useTimeS = "00:00:00";
  std::string bytesS = "0 B";
  std::string device = "WAN Miniport (PPPOE)";
  std::string address = "10.20.30.40";
};

ConnectionData Record(const Texts& texts, double begin, double end, std::int32_t seconds,
                      std::uint64_t received, std::uint64_t sent) {
  return ConnectionData{begin,
                        end,
                        seconds,
                        texts.useTimeS.c_str(),
                        (seconds + 59) / 60,
                        texts.netName.c_str(),
                        texts.device.c_str(),
                        texts.address.c_str(),
                        received,
                        texts.bytesS.c_str(),
                        sent,
                        texts.bytesS.c_str()};
}

struct Timings {
  std::vector<double> ms;  // of each run, sorted
  int failed = 0;          // runs whose call failed; timed all the same
};

template <typename Run>
Timings Times(int runs, Run run) {
  Timings timings;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    if (!run()) ++timings.failed;
    auto stop = std::chrono::steady_clock::now();
    timings.ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::sort(timings.ms.begin(), timings.ms.end());
  return timings;
}

void Report(const char* what, const Timings& timings) {
  const std::vector<double>& ms = timings.ms;
  auto at = [&](double q) { return ms[static_cast<size_t>(q * (ms.size() - 1))]; };
  std::printf("%-24s runs %zu  median %.2f ms  p95 %.2f ms  max %.2f ms  failed %d\n", what,
              ms.size(), at(0.5), at(0.95), ms.back(), timings.failed);
}

int Bench(int rows) {
  Texts texts;
  texts.netName = "ADSL";
  ConnectionData data = Record(texts, 46000.5, 46000.6, 60, 1000, 100);
  auto loadOnly = Times(rows, [] {
    tallyra::win32::UniqueLibrary library(LoadLibraryW(LibraryPath().c_str()));
    return library != nullptr;
  });
  // Each row a session of its own: an equal row is not stored again.
  auto insert = Times(rows, [&] {
    data.BeginTime += 1.0 / 1440;
    data.EndTime += 1.0 / 1440;
    return CallExport<InsertDataFn>("InsertData", &data) == 0;
  });
  if (rows < 1 || loadOnly.failed == rows) return kNoLibrary;
  Report("load, unload", loadOnly);
  Report("load, InsertData, unload", insert);
  return loadOnly.failed + insert.failed == 0 ? 0 : 1;
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(tallyra::win32::FromWide(wide[i]));
  LocalFree(wide);

  if (args.size() == 1 && args[0] == "create") return CallExport<CreatDbFn>("CreatDB");
  if (args.size() == 2 && args[0] == "bench") return Bench(std::stoi(args[1]));
  if (args.size() == 7 && args[0] == "insert") {
    Texts texts;
    // Handed over whole: cutting to the column is the library's job here.
    texts.netName = tallyra::win32::AnsiCodec().ToAnsi(args[6]).text;
    ConnectionData data = Record(texts, std::stod(args[1]), std::stod(args[2]), std::stoi(args[3]),
                                 std::stoull(args[4]), std::stoull(args[5]));
    return CallExport<InsertDataFn>("InsertData", &data);
  }
  return kUsage;
}
