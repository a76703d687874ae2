#include "common/sqlite/Transaction.h"

#include <sqlite3.h>

namespace tallyra::sqlite {

Transaction::Transaction(Database& database, Kind kind) : database_(database) {
  database_.Execute(kind == Kind::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

// A rollback that fails leaves the transaction to the connection's close,
// which rolls back whatever did not reach COMMIT.
Transaction::~Transaction() {
  if (open_) sqlite3_exec(database_.db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  database_.Execute("COMMIT");
  open_ = false;
}

}  // namespace tallyra::sqlite
