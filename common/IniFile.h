#pragma once
// An ini file on disk, read and written like the system's profile
// functions: every read sees the file as it is now, every write reaches the
// disk before it returns, under a lock shared with other processes, by
// replacing the whole file. Names and values are UTF-8 here and, in the
// file, in the file's own encoding: ANSI, or UTF-8 for a file saved so
// (see DetectIniEncoding), which is written back in UTF-8.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/IniDocument.h"
#include "common/LocalDateTime.h"
#include "common/platform/FileSystem.h"
#include "common/platform/TextCodec.h"

namespace tallyra {

struct IniPorts {
  FileSystem& files;
  LockProvider& locks;
  const TextCodec& codec;
};

class IniFile {
 public:
  IniFile(IniPorts ports, std::string path);

  const std::string& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // Decimal text with an optional sign; anything else gives the fallback.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  std::int64_t ReadInt64(std::string_view section, std::string_view key,
                         std::int64_t fallback) const;
  // Read as an integer, non-zero meaning true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  LocalDateTime ReadDate(std::string_view section, std::string_view key, LocalDateTime fallback,
                         std::string_view datePattern) const;
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      std::string_view section) const;
  std::vector<std::string> ReadSections() const;
  bool SectionExists(std::string_view section) const;

  // Each returns false when the file could not be written or its lock not
  // taken.
  [[nodiscard]] bool WriteString(std::string_view section, std::string_view key,
                                 std::string_view value);
  [[nodiscard]] bool WriteInteger(std::string_view section, std::string_view key, int value);
  [[nodiscard]] bool WriteInt64(std::string_view section, std::string_view key, std::int64_t value);
  [[nodiscard]] bool WriteBool(std::string_view section, std::string_view key, bool value);
  [[nodiscard]] bool WriteDate(std::string_view section, std::string_view key, LocalDateTime value,
                               std::string_view datePattern);
  [[nodiscard]] bool DeleteKey(std::string_view section, std::string_view key);
  [[nodiscard]] bool EraseSection(std::string_view section);

  // Several changes as one write: `edit` works on the document (bytes in
  // its encoding, see Encode) and the file is replaced once, all under the
  // lock.
  [[nodiscard]] bool Update(const std::function<bool(IniDocument&)>& edit);
  // UTF-8 text as `document` holds it.
  std::string Encode(const IniDocument& document, std::string_view utf8) const;

  // Removes the temporary files that writes of this file left when their
  // process was killed; under the lock, so no write is under way. Returns
  // how many were removed.
  int RemoveLeftoverTemporaryFiles();

 private:
  IniDocument Load() const;
  std::string Decode(const IniDocument& document, std::string_view bytes) const;
  // The document's bytes as they go to disk.
  std::string FileBytes(const IniDocument& document) const;

  IniPorts ports_;
  std::string path_;
};

// Strict decimal parsing shared by the ini readers: optional blanks around,
// optional sign, digits only, within range.
std::optional<std::int64_t> ParseDecimal(std::string_view text);

}  // namespace tallyra
