#include "tallyra/ui/win32/Toolbar.h"

#include <array>

#include "tallyra/ui/win32/Art.h"
#include "tallyra/ui/win32/Commands.h"

namespace tallyra::ui::win32 {

void Toolbar::Create(HWND parent) {
  constexpr int kImage = 16;
  bar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                         WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0, 0,
                         0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  images_.reset(ImageList_Create(kImage, kImage, ILC_COLOR32, 1, 1));
  UniqueIcon exit = MakeGlyphIcon(kImage, Glyph::Exit);
  ImageList_AddIcon(images_.get(), exit.get());
  SendMessageW(bar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));
  // Each button's hint comes from the command table (TTN_GETDISPINFO).
  std::array<TBBUTTON, 1> buttons{
      {{0, static_cast<int>(kCmdExit), TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0}}};
  SendMessageW(bar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageW(bar_, TB_AUTOSIZE, 0, 0);
}

int Toolbar::Height() const {
  RECT r{};
  GetWindowRect(bar_, &r);
  return r.bottom - r.top;
}

}  // namespace tallyra::ui::win32
