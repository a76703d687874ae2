#pragma once

#include "pagewarden/BlacklistFile.h"

namespace tallyra::pagewarden::win32 {

// Size and last-write time from the open handle, so they describe the bytes
// read through it. Shared for reading, so the main program may write meanwhile.
class Win32BlacklistFile : public BlacklistFile {
 public:
  FileSnapshot Read(std::string_view path, const std::optional<FileStamp>& known) const override;
};

}  // namespace tallyra::pagewarden::win32
