#pragma once
// Comma-separated values as a spreadsheet program of any locale opens them:
// UTF-8 with a byte-order mark, CRLF line ends and RFC 4180 quoting. Written
// to the file in pieces, so a file of any size costs the same memory.

#include <string>
#include <vector>

#include "common/platform/FileSystem.h"
#include "ledgerly/BufferedOutput.h"
#include "ledgerly/ExportCell.h"

namespace tallyra::ledgerly {

class CsvWriter {
 public:
  explicit CsvWriter(FileWriter& file);

  void AddRow(const std::vector<ExportCell>& cells);
  bool Ok() const { return out_.Ok(); }
  // Writes what is still buffered; false when any write failed.
  [[nodiscard]] bool Finish() { return out_.Finish(); }

 private:
  BufferedOutput out_;
};

// A field quoted when it holds a comma, a quote, CR or LF, its quotes doubled.
std::string CsvField(const std::string& text);

}  // namespace tallyra::ledgerly
