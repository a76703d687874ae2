#pragma once

#include "tallyra/detector/NameResolver.h"

namespace tallyra::detector::win32 {

// gethostname and gethostbyname; needs a running WinsockSession.
class Win32NameResolver : public NameResolver {
 public:
  std::optional<std::string> HostName(std::size_t bufferSize) override;
  std::optional<std::vector<std::string>> Lookup(const std::string& name) override;
};

}  // namespace tallyra::detector::win32
