#pragma once

#include <string_view>

namespace tallyra {

// Opening documents and programs the way the desktop shell does.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens `path` with its default verb, shown normally; false when the
  // shell refused.
  virtual bool Open(std::string_view path) = 0;
};

}  // namespace tallyra
