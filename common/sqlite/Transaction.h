#pragma once

#include "common/sqlite/Database.h"

namespace tallyra::sqlite {

// BEGIN on construction; ROLLBACK on destruction unless Commit() ran.
class Transaction {
 public:
  enum class Kind {
    Deferred,   // locks on first read or write
    Immediate,  // takes the write lock at once
  };

  explicit Transaction(Database& database, Kind kind = Kind::Deferred);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Database& database_;
  bool open_ = true;
};

}  // namespace tallyra::sqlite
