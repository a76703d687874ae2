#pragma once

#include <string>
#include <string_view>

namespace tallyra::win32 {

// A fresh folder under the system's temporary folder, removed with its files
// when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "\\" + std::string(name); }
  // Names of the files in the folder, sorted.
  std::string Listing() const;

 private:
  std::string path_;
};

}  // namespace tallyra::win32
