#pragma once

#include <string>
#include <string_view>

#include "common/platform/Clipboard.h"

namespace tallyra::fakes {

// Keeps what it was given; refuses while `works` is false.
class FakeClipboard : public Clipboard {
 public:
  bool SetText(std::string_view text) override {
    if (!works) return false;
    content = std::string(text);
    return true;
  }

  std::string content;
  bool works = true;
};

}  // namespace tallyra::fakes
