/*
 * Reads and writes line-list files. The bytes are split at any line end, and each line is
 * converted from ANSI to UTF-8 through the TextCodec. Saving converts each line back, ends every
 * line with CRLF and writes the file with one atomic call.
 */
#include "common/TextLines.h"

namespace tallyra {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    // CRLF counts as one line end, while a lone CR or LF each end a line, so "a\r\n\nb" gives "a",
    // "" and "b".
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    // The loop stops once start reaches the end, so a final line end adds no empty line and empty
    // text gives no lines.
    start = end + 1;
  }
  return lines;
}

std::size_t CountLines(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    ++count;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  // Empty text is treated as ending in a line end, giving 0; text with no final line end counts
  // its last line.
  const char last = text.empty() ? '\n' : text.back();
  return count + (last != '\r' && last != '\n' ? 1 : 0);
}

std::vector<std::string> DecodeLines(const TextCodec& codec, std::string_view bytes) {
  // Only the mark is removed; the bytes after it go through the same ToUtf8 conversion as the
  // rest.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  auto lines = SplitLines(bytes);
  for (auto& line : lines) line = codec.ToUtf8(line).text;
  return lines;
}

std::optional<std::vector<std::string>> LoadLines(const FileSystem& files, const TextCodec& codec,
                                                  std::string_view path) {
  auto bytes = files.ReadFile(path);
  if (!bytes) return std::nullopt;
  return DecodeLines(codec, *bytes);
}

bool SaveLines(FileSystem& files, const TextCodec& codec, std::string_view path,
               const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += codec.ToAnsi(line).text;
    // The last line also gets CRLF, and SplitLines reads that back with no extra empty line.
    bytes += "\r\n";
  }
  return files.WriteFileAtomically(path, bytes);
}

}  // namespace tallyra
