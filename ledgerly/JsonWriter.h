#pragma once
// The records as one JSON object for scripts:
//   {"format": "tallyra-records", "version": 1, "exported": "<UTC time>",
//    "columns": [{"name": "BeginTime", "title": "开始时间"}, ...],
//    "rows": [{"BeginTime": "2004-03-09 08:00:00", "RecByteI": 1024, ...}, ...]}
// "columns" lists the exported columns in the grid's order: "name" is the
// session table's field a row holds the column's value under, "title" the
// grid's heading. Each row is an object keyed by those names, so a script
// reads row["RecByteI"] whichever columns were shown. Numbers are JSON
// numbers; texts are UTF-8 with quotes, backslashes and control characters
// escaped (other characters, those beyond the BMP too, stay as they are).
// Written row by row to the file in pieces, never whole in memory.

#include <string>
#include <string_view>
#include <vector>

#include "common/platform/FileSystem.h"
#include "ledgerly/BufferedOutput.h"
#include "ledgerly/ExportCell.h"

namespace tallyra::ledgerly {

struct JsonColumn {
  std::string_view name;
  std::string_view title;
};

class JsonWriter {
 public:
  // Writes everything before the first row; `exported` is an ISO 8601 time.
  JsonWriter(FileWriter& file, std::string_view exported, std::vector<JsonColumn> columns);

  // One value per column.
  void AddRow(const std::vector<ExportCell>& cells);
  bool Ok() const { return out_.Ok(); }
  // Closes the rows and the object; false when any write failed.
  [[nodiscard]] bool Finish();

 private:
  BufferedOutput out_;
  std::vector<JsonColumn> columns_;
  bool firstRow_ = true;
};

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace tallyra::ledgerly
