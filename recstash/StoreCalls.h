#pragma once
// The two exports of Recstash.dll as portable calls. Each finds what it needs
// afresh (no state between calls), turns every failure into result 1 and
// says what it had to mend on the way.

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/ConnectionData.h"
#include "common/LocalDateTime.h"
#include "common/RecordsRepair.h"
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
  // Local date and time: names what is moved aside.
  virtual LocalDateTime Now() const = 0;
};

struct StoreResult {
  std::int32_t code = kSuccess;
  RecordsRepair repair = RecordsRepair::None;
};

[[nodiscard]] StoreResult CreatDbCall(const StoreHost& host) noexcept;
[[nodiscard]] StoreResult InsertDataCall(const StoreHost& host,
                                         const ConnectionData* data) noexcept;

}  // namespace tallyra::recstash
