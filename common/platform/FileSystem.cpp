/*
 * Builds and recognizes the names of the temporary files that atomic writes leave beside a target,
 * and removes leftovers through any FileSystem. Names are matched without regard to letter case by
 * small parsers that consume the text they match.
 */
#include "common/platform/FileSystem.h"

#include <algorithm>
#include <cctype>

namespace tallyra {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  // The four-iterator std::equal also requires equal lengths, and the cast to unsigned char keeps
  // std::tolower defined for bytes above 127.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A run of digits at the start of `text`, taken off it.
bool TakeNumber(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  text.remove_prefix(digits);
  return digits > 0;
}

bool TakeText(std::string_view& text, std::string_view expected) {
  if (text.size() < expected.size() || !SameLetters(text.substr(0, expected.size()), expected))
    return false;
  text.remove_prefix(expected.size());
  return true;
}

}  // namespace

std::string TemporaryFileOf(std::string_view path, unsigned long process, unsigned long thread) {
  return std::string(path) + "." + std::to_string(process) + "." + std::to_string(thread) + ".tmp";
}

bool IsTemporaryFileOf(std::string_view name, std::string_view target) {
  // Example: "A.DB.12.34.TMP" matches target "a.db". "a.db.12.tmp" fails at the second number, and
  // "a.db.12.34.tmp.bak" fails because text is left over.
  return TakeText(name, target) && TakeText(name, ".") && TakeNumber(name) && TakeText(name, ".") &&
         TakeNumber(name) && TakeText(name, ".tmp") && name.empty();
}

int RemoveTemporaryFilesOf(FileSystem& files, std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string folder(slash == std::string_view::npos ? std::string_view()
                                                           : path.substr(0, slash));
  // When the path has no slash, npos + 1 wraps to 0 and the whole path is the name.
  const std::string_view name = path.substr(slash + 1);
  int removed = 0;
  for (const std::string& file : files.FileNames(folder)) {
    // Only files that were actually removed are counted.
    if (IsTemporaryFileOf(file, name) && files.RemoveFile(folder + "\\" + file)) ++removed;
  }
  return removed;
}

}  // namespace tallyra
