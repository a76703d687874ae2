#pragma once
// Host name and name lookups.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallyra::detector {

class NameResolver {
 public:
  virtual ~NameResolver() = default;
  // The computer's host name read into a buffer of `bufferSize` bytes;
  // nullopt when the call fails.
  virtual std::optional<std::string> HostName(std::size_t bufferSize) = 0;
  // The IPv4 addresses of `name` as dotted texts in the resolver's order;
  // nullopt when the lookup fails.
  virtual std::optional<std::vector<std::string>> Lookup(const std::string& name) = 0;
};

}  // namespace tallyra::detector
