#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/RecordsRepair.h"

namespace tallyra::recstash {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// The program folder's "data" folder, made (one level only) when missing.
// Something else by that name is moved aside (see MoveAside) and `repair`
// says so. Throws DataFolderError "Cannot create <folder>" when that fails.
std::filesystem::path EnsureDataFolder(const std::filesystem::path& programFolder,
                                       std::string_view date, RecordsRepair& repair);

// The database file of the session table inside the data folder.
std::filesystem::path DatabaseFile(const std::filesystem::path& dataFolder);

}  // namespace tallyra::recstash
