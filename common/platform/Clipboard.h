#pragma once

#include <string_view>

namespace tallyra {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's content with the text; false when it cannot.
  [[nodiscard]] virtual bool SetText(std::string_view text) = 0;
};

}  // namespace tallyra
