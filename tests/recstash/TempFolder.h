/*
 * Each instance makes its own directory on construction and deletes it with everything inside on
 * destruction; copying is disabled so only one owner removes it.
 */
#pragma once

#include <filesystem>
#include <string>

namespace tallyra::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    auto base = std::filesystem::temp_directory_path();
    auto stamp =
        std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count());
    // The file clock's tick count plus a per-process counter, such as tallyra-<ticks>-1 then -2,
    // keeps two folders made within one tick apart.
    path_ = base / ("tallyra-" + stamp + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // Removal errors are swallowed so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tallyra::testing
