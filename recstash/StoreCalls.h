#pragma once
// The two exports of Recstash.dll as portable calls. Each finds what it needs
// afresh (no state between calls) and turns every failure into result 1.

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/ConnectionData.h"
#include "common/platform/TextCodec.h"

namespace tallyra::recstash {

inline constexpr std::int32_t kSuccess = 0;
inline constexpr std::int32_t kFailure = 1;

// What the store asks of the process that loaded it.
class StoreHost {
 public:
  virtual ~StoreHost() = default;
  // Folder of the process's executable.
  virtual std::filesystem::path ProgramFolder() const = 0;
  // Log-on name of the user running the process, UTF-8, whole; empty when
  // it cannot be read.
  virtual std::string UserName() const = 0;
  virtual const TextCodec& Codec() const = 0;
};

std::int32_t CreatDbCall(const StoreHost& host) noexcept;
std::int32_t InsertDataCall(const StoreHost& host, const ConnectionData* data) noexcept;

}  // namespace tallyra::recstash
