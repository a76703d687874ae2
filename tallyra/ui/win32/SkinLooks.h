#pragma once
// A skin element's look as the painter has it at the time of asking.

#include <functional>

#include "tallyra/skins/win32/Win32SkinPainter.h"

namespace tallyra::ui::win32 {

inline std::function<const skins::win32::ElementLook*()> LookOf(
    const skins::win32::Win32SkinPainter& painter, skins::SkinElement element) {
  return [&painter, element]() -> const skins::win32::ElementLook* {
    return painter.Look() ? &painter.Look()->Of(element) : nullptr;
  };
}

}  // namespace tallyra::ui::win32
