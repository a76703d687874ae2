/*
 * Moves a file or folder aside under a dated name that is still free, then moves its "-wal" and
 * "-shm" companions to match. WithSuffix appends text to the whole file name, and Taken checks a
 * candidate name together with both of its companion names.
 */
#include "recstash/MoveAside.h"

#include <string>
#include <system_error>

#include "recstash/DataFolder.h"
#include "recstash/StoreError.h"

namespace tallyra::recstash {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path named = file;
  named += PathFromUtf8(suffix);
  return named;
}

// A name counts as taken when it or either of its companion names exists, links included, so a
// renamed database never lands beside someone else's log.
bool Taken(const fs::path& target) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(target, error))) return true;
  for (const char* companion : kCompanions)
    if (fs::exists(fs::symlink_status(WithSuffix(target, companion), error))) return true;
  return false;
}

}  // namespace

fs::path MoveAside(const fs::path& file, std::string_view date) {
  std::string stamp(1, '.');
  stamp += date;
  fs::path target = WithSuffix(file, stamp);
  // Numbering starts at 2. For file "x" and date "D" the names tried are "x.D", then "x.D-2", then
  // "x.D-3", until Taken finds one free.
  for (int n = 2; Taken(target); ++n) {
    std::string numbered = stamp;
    numbered += '-';
    numbered += std::to_string(n);
    target = WithSuffix(file, numbered);
  }

  std::error_code error;
  fs::rename(file, target, error);
  if (error) {
    throw StoreError("Cannot rename " + Utf8FromPath(file) + ": " + error.message());
  }
  for (const char* companion : kCompanions) {
    const fs::path old = WithSuffix(file, companion);
    // A companion that is not there is skipped.
    if (!fs::exists(fs::symlink_status(old, error))) continue;
    fs::rename(old, WithSuffix(target, companion), error);
    // Left behind, the old log would be read into the fresh database.
    if (error) throw StoreError("Cannot rename " + Utf8FromPath(old) + ": " + error.message());
  }
  return target;
}

}  // namespace tallyra::recstash
