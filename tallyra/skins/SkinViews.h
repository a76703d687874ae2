#pragma once
// What the skin commands need from the window and the program.

#include <optional>
#include <string>

#include "tallyra/skins/Skin.h"

namespace tallyra::skins {

class SkinPainter {
 public:
  virtual ~SkinPainter() = default;
  // Redraws the window, its lists and pop-ups from `skin`.
  virtual void PaintSkin(const Skin& skin) = 0;
  // Redraws them in the system's own look.
  virtual void PaintPlainLook() = 0;
};

class SkinFilePicker {
 public:
  virtual ~SkinFilePicker() = default;
  // The open dialog for a skin file; none when it is cancelled.
  virtual std::optional<std::string> AskSkinFile() = 0;
};

// The skin compiled into the program.
class BuiltInSkin {
 public:
  virtual ~BuiltInSkin() = default;
  virtual std::optional<std::string> Text() const = 0;
};

}  // namespace tallyra::skins
