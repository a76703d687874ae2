#pragma once

#include <string>
#include <vector>

#include "common/platform/Shell.h"

namespace tallyra::fakes {

// Records what it was asked to open.
class FakeShell : public Shell {
 public:
  bool Open(std::string_view path) override {
    opened.emplace_back(path);
    return succeed;
  }
  std::vector<std::string> opened;
  bool succeed = true;
};

}  // namespace tallyra::fakes
