#pragma once
// A minimal Excel 97-2003 (BIFF8) workbook: sheets of text and number
// cells, written as the bytes of a .xls file.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tallyra::ledgerly {

using XlsCell = std::variant<std::string, double>;  // UTF-8 text or number

class XlsWorkbook {
 public:
  static constexpr std::size_t kMaxRows = 65536;
  static constexpr std::size_t kMaxColumns = 256;
  static constexpr std::size_t kMaxTextLength = 255;  // UTF-16 units; longer text is cut

  // Starts a new sheet; rows go to the last sheet started.
  void AddSheet(std::string name);
  // False when the sheet is full (kMaxRows rows).
  bool AddRow(const std::vector<XlsCell>& cells);
  std::size_t RowsInSheet() const;
  std::string Bytes() const;

 private:
  struct Sheet {
    std::string name;
    std::string cells;  // LABEL and NUMBER records
    std::uint32_t rows = 0;
    std::uint16_t columns = 0;
  };
  std::vector<Sheet> sheets_;
};

}  // namespace tallyra::ledgerly
