#pragma once
// What Recstash.dll had to mend before it could store a row or make the
// table. The exports keep their results (0 done, 1 not done) and leave the
// repair in the thread's last-error value, as CreateMutex tells of an
// existing mutex: application-defined codes (bit 29 set), or 0 when nothing
// was mended.

#include <cstdint>

namespace tallyra {

enum class RecordsRepair {
  None,
  // The table lacked columns; they were added.
  ColumnsAdded,
  // data\conn.dat (or the data folder) was unusable: it was renamed with the
  // date beside the fresh database that took its place.
  DatabaseReplaced,
};

inline constexpr std::uint32_t kRepairCodeBase = 0x2000'7A00;

constexpr std::uint32_t LastErrorOf(RecordsRepair repair) {
  return repair == RecordsRepair::None ? 0 : kRepairCodeBase + static_cast<std::uint32_t>(repair);
}

constexpr RecordsRepair RepairOfLastError(std::uint32_t code) {
  if (code == LastErrorOf(RecordsRepair::ColumnsAdded)) return RecordsRepair::ColumnsAdded;
  if (code == LastErrorOf(RecordsRepair::DatabaseReplaced)) return RecordsRepair::DatabaseReplaced;
  return RecordsRepair::None;
}

}  // namespace tallyra
