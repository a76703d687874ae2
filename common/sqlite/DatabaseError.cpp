/*
 * Both tests mask off the extended bits, so any SQLITE_CORRUPT variant counts as damaged.
 */
#include "common/sqlite/DatabaseError.h"

#include <sqlite3.h>

namespace tallyra::sqlite {

bool DatabaseError::Interrupted() const { return (code_ & 0xFF) == SQLITE_INTERRUPT; }

bool DatabaseError::Damaged() const {
  const int primary = code_ & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace tallyra::sqlite
