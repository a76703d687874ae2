/*
 * Appends a keyword to the blacklist file unless a line already matches it. The existing lines are
 * kept as they are, and the whole file is written back atomically.
 */
#include "tallyra/browsertools/BlacklistKeywords.h"

#include <string>

#include "common/AsciiCase.h"
#include "common/TextLines.h"

namespace tallyra::browsertools {

BlacklistAddition AddBlacklistKeyword(FileSystem& files, const TextCodec& codec,
                                      std::string_view path, std::string_view keyword) {
  std::string bytes;
  if (auto read = files.ReadFile(path)) {
    bytes = std::move(*read);
  } else if (files.FileExists(path)) {
    return BlacklistAddition::Unreadable;
  }
  std::string text;
  for (const std::string& line : SplitLines(bytes)) {
    // Lines are decoded only for this comparison, and their original bytes are what get written
    // back. Matching ignores ASCII letter case only, and a match returns before any write.
    if (EqualsIgnoringAsciiCase(codec.ToUtf8(line).text, keyword))
      return BlacklistAddition::AlreadyListed;
    text.append(line).append("\r\n");
  }
  text.append(codec.ToAnsi(keyword).text).append("\r\n");
  return files.WriteFileAtomically(path, text) ? BlacklistAddition::Added
                                               : BlacklistAddition::Unwritable;
}

}  // namespace tallyra::browsertools
