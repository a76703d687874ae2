#include "common/sqlite/DatabaseError.h"

#include <sqlite3.h>

namespace tallyra::sqlite {

bool DatabaseError::Interrupted() const { return (code_ & 0xFF) == SQLITE_INTERRUPT; }

}  // namespace tallyra::sqlite
