/*
 * Writes CSV rows to a BufferedOutput. Cells are separated by commas, text is quoted by CsvField,
 * numbers go through PlainNumber, and each row ends with CRLF.
 */
#include "ledgerly/CsvWriter.h"

#include "common/Utf8Text.h"

namespace tallyra::ledgerly {

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Doubles each quote, so a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

CsvWriter::CsvWriter(FileWriter& file) : out_(file) { out_ << kUtf8Bom; }

void CsvWriter::AddRow(const std::vector<ExportCell>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out_ << ',';
    if (auto* text = std::get_if<std::string>(&cells[i]))
      out_ << CsvField(*text);
    else
      out_ << PlainNumber(std::get<double>(cells[i]));
  }
  out_ << "\r\n";
  out_.EndOfItem();
}

}  // namespace tallyra::ledgerly
