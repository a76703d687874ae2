#pragma once

#include <string>
#include <string_view>

namespace tallyra {

struct CodecResult {
  std::string text;
  bool lossless = true;  // false when a character had to be replaced
};

// UTF-8 <-> the ANSI code page (936/GBK on our target systems). Texts in
// files, the registry and guard notices are ANSI; everything inside is UTF-8.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  virtual CodecResult ToAnsi(std::string_view utf8) const = 0;
  virtual CodecResult ToUtf8(std::string_view ansi) const = 0;
};

}  // namespace tallyra
