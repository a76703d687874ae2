#pragma once
// The about box "关于Tallyra": modal over its owner, on top, centred on the
// screen; product, version, platform, the maker's links and "确定(&O)".

#include <windows.h>

#include <cstddef>
#include <functional>

namespace tallyra::ui::win32 {

// `openLink` gets the index of a clicked link in core::kAboutLinks.
void ShowAboutBox(HWND owner, HFONT font, const std::function<void(std::size_t)>& openLink);

}  // namespace tallyra::ui::win32
