#pragma once
// A minimal Excel 97-2003 (BIFF8) workbook of text and number cells,
// written to a file row by row, so a workbook of any size costs the same
// memory. The sheets are named up front; what is only known later (where
// each sheet begins, its size) is written into place afterwards.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/platform/FileSystem.h"
#include "ledgerly/CompoundFileWriter.h"

namespace tallyra::ledgerly {

using XlsCell = std::variant<std::string, double>;  // UTF-8 text or number

class XlsWriter {
 public:
  static constexpr std::size_t kMaxRows = 65536;
  static constexpr std::size_t kMaxColumns = 256;
  static constexpr std::size_t kMaxTextLength = 255;  // UTF-16 units; longer text is cut

  // Writes the workbook's globals; `sheetNames` holds at least one name.
  XlsWriter(FileWriter& file, std::vector<std::string> sheetNames);

  // Ends the sheet being written, if any, and starts the next named one.
  void StartSheet();
  // Appends a row to the current sheet, which must have room for it.
  void AddRow(const std::vector<XlsCell>& cells);
  std::size_t RowsInSheet() const { return rows_; }
  bool Ok() const { return container_.Ok(); }
  // Ends the last sheet, writes the named sheets not started as empty ones
  // and completes the file. False when any write failed.
  [[nodiscard]] bool Finish();

 private:
  void EndSheet();

  CompoundFileWriter container_;
  std::vector<std::uint64_t> offsetFields_;  // where each sheet's BOUNDSHEET offset goes
  std::size_t sheet_ = 0;                    // sheets started
  bool sheetOpen_ = false;
  std::uint64_t dimensionsAt_ = 0;
  std::uint32_t rows_ = 0;
  std::uint16_t columns_ = 0;
  std::string record_;
};

}  // namespace tallyra::ledgerly
