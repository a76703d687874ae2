#pragma once
// Libraries loaded at run time by full path, and calls of their exports.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tallyra {

// A loaded library; destroying it frees the library.
class LoadedLibrary {
 public:
  virtual ~LoadedLibrary() = default;
  // Calls the export `name` that takes no argument and answers a 32-bit
  // status (an HRESULT, say); nullopt when the library has no such export.
  [[nodiscard]] virtual std::optional<std::int32_t> CallStatusExport(const char* name) = 0;
  // Calls the C-convention export `name` with one pointer argument and drops
  // its answer; false when the library has no such export.
  [[nodiscard]] virtual bool CallWithPointer(const char* name, void* argument) = 0;
  // From now on destroying this object leaves the library loaded until the
  // process ends.
  virtual void KeepUntilProcessEnd() = 0;
};

struct LibraryLoad {
  std::unique_ptr<LoadedLibrary> library;  // null when it could not be loaded
  std::uint32_t error = 0;                 // the system's error code, when not
  std::string systemMessage;               // and its text
};

class Libraries {
 public:
  virtual ~Libraries() = default;
  // `path`: the library's full path, UTF-8. Libraries it needs are looked
  // for in its own folder first.
  [[nodiscard]] virtual LibraryLoad Load(const std::string& path) = 0;
};

}  // namespace tallyra
