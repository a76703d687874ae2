/*
 * Writes the records as one JSON object in three steps. The constructor emits the header, the
 * column list and the opening of the rows array. AddRow then appends one object per row, putting a
 * comma before every row but the first. Finish closes the array and the object. All output passes
 * through a BufferedOutput over the file, so the calls must come in that order.
 */
#include "ledgerly/JsonWriter.h"

#include <cstdio>

namespace tallyra::ledgerly {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[7];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + '"';
}

JsonWriter::JsonWriter(FileWriter& file, std::string_view exported, std::vector<JsonColumn> columns)
    : out_(file), columns_(std::move(columns)) {
  out_ << R"({"format": "tallyra-records", "version": 1, "exported": )" << JsonString(exported)
       << ",\n \"columns\": [";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    out_ << (i == 0 ? "" : ", ") << R"({"name": )" << JsonString(columns_[i].name)
         << R"(, "title": )" << JsonString(columns_[i].title) << '}';
  }
  out_ << "],\n \"rows\": [";
}

void JsonWriter::AddRow(const std::vector<ExportCell>& cells) {
  out_ << (firstRow_ ? "\n  {" : ",\n  {");
  firstRow_ = false;
  // Only the first min(cells, columns) pairs are written. Surplus cells are dropped, and missing
  // trailing cells leave their keys out of the row.
  for (std::size_t i = 0; i < cells.size() && i < columns_.size(); ++i) {
    out_ << (i == 0 ? "" : ", ") << JsonString(columns_[i].name) << ": ";
    if (auto* text = std::get_if<std::string>(&cells[i]))
      out_ << JsonString(*text);
    else
      out_ << PlainNumber(std::get<double>(cells[i]));
  }
  out_ << '}';
  out_.EndOfItem();
}

bool JsonWriter::Finish() {
  out_ << "]}\n";
  return out_.Finish();
}

}  // namespace tallyra::ledgerly
