/*
 * Builds the toolbar from core::ToolbarLayout: one glyph icon per entry, at the small-icon size,
 * goes into an image list, and each entry becomes a button carrying its action's command id. The
 * entry with a drop-down list gets a popup menu, which is kept with its action for DropDownMenu
 * and OpenDropDown; with several such entries the last one is kept.
 */
#include "tallyra/ui/win32/Toolbar.h"

#include <commctrl.h>

#include <vector>

#include "tallyra/core/MenuLayout.h"
#include "tallyra/ui/win32/Art.h"
#include "tallyra/ui/win32/Commands.h"
#include "tallyra/ui/win32/Menus.h"

namespace tallyra::ui::win32 {
namespace {

// Every action not listed here gets the Exit glyph.
Glyph GlyphOf(Action action) {
  switch (action) {
    case Action::CloseBrowsers:
      return Glyph::CloseBrowsers;
    case Action::AdBlockingMenu:
      return Glyph::AdBlocking;
    case Action::BlockUrls:
      return Glyph::BlockUrls;
    case Action::OpenFavoritesManager:
      return Glyph::Favorites;
    case Action::Options:
      return Glyph::Options;
    case Action::About:
      return Glyph::About;
    default:
      return Glyph::Exit;
  }
}

}  // namespace

void Toolbar::Create(HWND parent) {
  const int image = GetSystemMetrics(SM_CXSMICON);
  bar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                         WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0, 0,
                         0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  // The button structure size must be set before buttons are added.
  SendMessageW(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Draws the arrow for drop-down buttons; BTNS_WHOLEDROPDOWN makes the whole button open the
  // menu.
  SendMessageW(bar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  const auto layout = core::ToolbarLayout();
  // Sized for one image per entry, growing by one.
  images_.reset(ImageList_Create(image, image, ILC_COLOR32, static_cast<int>(layout.size()), 1));
  std::vector<TBBUTTON> buttons;
  for (const core::ToolbarEntry& entry : layout) {
    UniqueIcon picture = MakeGlyphIcon(image, GlyphOf(entry.action));
    // The image list keeps its own copy of the icon, so the picture can be destroyed at the end of
    // the loop pass.
    const int index = ImageList_AddIcon(images_.get(), picture.get());
    BYTE style = BTNS_BUTTON;
    if (!entry.dropDown.empty()) {
      style = BTNS_WHOLEDROPDOWN;
      dropDown_ = BuildPopupMenu(entry.dropDown);
      dropDownAction_ = entry.action;
    }
    // Each button starts enabled or disabled as the action table says; SetEnabled changes it
    // later.
    const BYTE state = core::InfoOf(entry.action).enabled ? TBSTATE_ENABLED : 0;
    // Fields: image index, command id, state, style, padding, no data, no string.
    buttons.push_back({index, static_cast<int>(CommandId(entry.action)), state, style, {}, 0, 0});
  }
  SendMessageW(bar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));
  // Each button's hint comes from the action table (TTN_GETDISPINFO).
  SendMessageW(bar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  // Fits the bar to its buttons, which Height then reports.
  SendMessageW(bar_, TB_AUTOSIZE, 0, 0);
}

int Toolbar::Height() const {
  RECT r{};
  GetWindowRect(bar_, &r);
  return r.bottom - r.top;
}

void Toolbar::SetEnabled(Action action, bool enabled) {
  SendMessageW(bar_, TB_ENABLEBUTTON, CommandId(action), MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

void Toolbar::SetDown(Action action, bool down) {
  SendMessageW(bar_, TB_CHECKBUTTON, CommandId(action), MAKELPARAM(down ? TRUE : FALSE, 0));
}

HMENU Toolbar::DropDownMenu(Action action) const {
  // The first submenu of the built menu is the list shown; other actions get null.
  return dropDown_ && action == dropDownAction_ ? GetSubMenu(dropDown_.get(), 0) : nullptr;
}

void Toolbar::OpenDropDown(UINT command, HWND owner) const {
  // Commands with no action, or actions without a drop-down, open nothing.
  HMENU menu = ActionOfCommand(command) ? DropDownMenu(*ActionOfCommand(command)) : nullptr;
  if (!menu) return;
  RECT button{};
  SendMessageW(bar_, TB_GETRECT, command, reinterpret_cast<LPARAM>(&button));
  // The two corner points go to screen coordinates, so the menu opens below the button's left
  // edge.
  MapWindowPoints(bar_, nullptr, reinterpret_cast<POINT*>(&button), 2);
  TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, button.left, button.bottom,
                   owner, nullptr);
}

}  // namespace tallyra::ui::win32
