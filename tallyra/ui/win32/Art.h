#pragma once
// The program's pictures, drawn at run time: the meter icon (idle and the
// frames of its online animation) and the toolbar glyphs.

#include "common/win32/Gdi.h"

namespace tallyra::ui::win32 {

using tallyra::win32::UniqueIcon;

inline constexpr int kOnlineFrames = 4;

// frame < 0 draws the idle icon, 0 .. kOnlineFrames-1 the online frames.
UniqueIcon MakeMeterIcon(int size, int frame);

enum class Glyph { Exit, About, CloseBrowsers, AdBlocking, BlockUrls, Favorites, Options };
UniqueIcon MakeGlyphIcon(int size, Glyph glyph);

}  // namespace tallyra::ui::win32
