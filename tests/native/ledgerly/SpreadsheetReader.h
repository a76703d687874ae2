/*
 * Converts workbook bytes into one CSV text per sheet by running LibreOffice headless in a private
 * temporary folder, which the destructor deletes. Available tells whether soffice is on the PATH,
 * so a test can skip instead of failing.
 */
#pragma once
// Reads a workbook back with LibreOffice, the way a user's spreadsheet
// program would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tallyra::ledgerly::testing {

namespace fs = std::filesystem;

// Each sheet of the workbook as UTF-8 CSV text.
class SpreadsheetReader {
 public:
  SpreadsheetReader() {
    std::random_device random;
    // A random number in the folder name keeps readers that run at the same time apart.
    folder_ = fs::temp_directory_path() / ("ledgerly-xls-" + std::to_string(random()));
    fs::create_directories(folder_);
  }
  ~SpreadsheetReader() { fs::remove_all(folder_); }
  static bool Available() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

  std::vector<std::string> Sheets(const std::string& bytes) {
    std::ofstream(folder_ / "book.xls", std::ios::binary) << bytes;
    // HOME points at the folder, so soffice keeps its profile there. The cd puts the converted
    // files in the folder too.
    std::string command = "cd '" + folder_.string() + "' && HOME='" + folder_.string() +
                          "' soffice --headless --norestore --convert-to "
                          "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,"
                          "false,-1' book.xls >/dev/null 2>&1";
    // A failed conversion is recorded as a test failure, but the method still returns whatever
    // sheet files exist.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> sheets;
    // Output files are named book-Sheet1.csv, book-Sheet2.csv and so on. The loop stops at the
    // first missing number, so a failed conversion yields an empty list.
    for (int i = 1;; ++i) {
      fs::path csv = folder_ / ("book-Sheet" + std::to_string(i) + ".csv");
      if (!fs::exists(csv)) break;
      std::ostringstream text;
      text << std::ifstream(csv, std::ios::binary).rdbuf();
      sheets.push_back(text.str());
    }
    return sheets;
  }

 private:
  fs::path folder_;
};

}  // namespace tallyra::ledgerly::testing
