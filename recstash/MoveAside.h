#pragma once

#include <filesystem>
#include <string_view>

namespace tallyra::recstash {

// Renames `file` (a file or a folder) to "<name>.<date>" beside it, or to
// "<name>.<date>-2", "-3", ... when that name is taken; nothing is ever
// deleted. The database's "-wal" and "-shm" files go with it, named after
// the new name, so that the pair stays readable and a fresh database is not
// handed the old log. Returns the new path. Throws StoreError.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view date);

}  // namespace tallyra::recstash
