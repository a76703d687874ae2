#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tallyra::recstash {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// The program folder's "data" folder, made (one level only) when missing.
// Throws DataFolderError "Cannot create <folder>" when that fails.
std::filesystem::path EnsureDataFolder(const std::filesystem::path& programFolder);

// The database file of the session table inside the data folder.
std::filesystem::path DatabaseFile(const std::filesystem::path& dataFolder);

}  // namespace tallyra::recstash
