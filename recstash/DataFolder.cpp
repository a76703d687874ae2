/*
 * Converts between UTF-8 text and filesystem paths, and makes sure the program's data folder
 * exists, moving aside first anything else that has that name.
 */
#include "recstash/DataFolder.h"

#include <system_error>

#include "common/Names.h"
#include "recstash/MoveAside.h"
#include "recstash/StoreError.h"

namespace tallyra::recstash {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view utf8) {
  // Building the path from a u8string makes its bytes read as UTF-8 whatever the narrow code page
  // is.
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const fs::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path EnsureDataFolder(const fs::path& programFolder, std::string_view date,
                          RecordsRepair& repair) {
  fs::path folder = programFolder / PathFromUtf8(names::kDataFolder);
  std::error_code error;
  if (fs::is_directory(folder, error)) return folder;
  // symlink_status also sees a plain file or a broken link under that name. Such an entry is moved
  // aside, and the repair is reported so the caller knows the records were replaced.
  if (fs::exists(fs::symlink_status(folder, error))) {
    MoveAside(folder, date);
    repair = RecordsRepair::DatabaseReplaced;
  }
  fs::create_directory(folder, error);
  if (!fs::is_directory(folder, error)) {
    // Appending "" adds a trailing separator to the path shown in the message.
    throw DataFolderError(std::string("Cannot create ") + Utf8FromPath(folder / ""));
  }
  return folder;
}

fs::path DatabaseFile(const fs::path& dataFolder) {
  return dataFolder / PathFromUtf8(names::kDatabaseFile);
}

}  // namespace tallyra::recstash
