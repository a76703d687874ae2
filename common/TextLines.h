#pragma once
// Plain-text lists (timeserv.txt, url.txt): one entry per line, ANSI on disk.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/FileSystem.h"
#include "common/platform/TextCodec.h"

namespace tallyra {

// Lines split at CRLF, LF or CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
// How many lines SplitLines would give, without making them.
std::size_t CountLines(std::string_view text);
// A list file's bytes (ANSI, or after a UTF-8 byte-order mark) as UTF-8 lines.
std::vector<std::string> DecodeLines(const TextCodec& codec, std::string_view bytes);
// nullopt when the file cannot be read.
std::optional<std::vector<std::string>> LoadLines(const FileSystem& files, const TextCodec& codec,
                                                  std::string_view path);
bool SaveLines(FileSystem& files, const TextCodec& codec, std::string_view path,
               const std::vector<std::string>& lines);

}  // namespace tallyra
