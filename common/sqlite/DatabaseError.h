#pragma once

#include <stdexcept>
#include <string>

namespace tallyra::sqlite {

// A failed SQLite call, with SQLite's own message.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
  // SQLite's result code (extended where SQLite gives one).
  int Code() const { return code_; }
  // The statement was stopped by a progress watch.
  bool Interrupted() const;
  // The file is not a database, or a damaged one.
  bool Damaged() const;

 private:
  int code_;
};

}  // namespace tallyra::sqlite
