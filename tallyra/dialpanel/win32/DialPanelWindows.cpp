/*
 * Connects the dial-panel logic to the main window. Entry names go to both the bar and the tray
 * submenu, and bar selections and submenu commands become calls on the bound DialPanel. Messages,
 * event lines and the details dialog go through the main window's views. Until Bind runs,
 * selections and submenu commands are dropped. The submenu is enabled only when
 * SetEntryMenuEnabled allows it and the last ShowEntries had at least one name.
 */
#include "tallyra/dialpanel/win32/DialPanelWindows.h"

#include "common/win32/Wide.h"
#include "tallyra/dialpanel/win32/DetailsDialogWindow.h"

namespace tallyra::dialpanel::win32 {

using tallyra::win32::ToWide;

DialPanelWindows::DialPanelWindows(DialPanelWindowsPorts ports)
    : owner_(ports.owner), messages_(ports.messages), errors_(ports.errors) {}

void DialPanelWindows::CreateBar(HWND page, RECT area, HFONT font) {
  font_ = font;
  bar_.Create(page, area, font);
  bar_.onEntrySelected = [this](int index) {
    if (panel_) panel_->OnEntrySelected(index);
  };
}

void DialPanelWindows::SetEntryMenu(HMENU parent, int position) {
  menuParent_ = parent;
  menuPosition_ = position;
  UpdateEntryMenuState();
}

void DialPanelWindows::SetEntryMenuEnabled(bool enabled) {
  entryMenuEnabled_ = enabled;
  UpdateEntryMenuState();
}

void DialPanelWindows::UpdateEntryMenuState() {
  // Without a menu the flags are still kept, and SetEntryMenu applies them when it calls this.
  if (!menuParent_) return;
  // An empty submenu is shown grey, as the menus show one elsewhere.
  const bool enabled = entryMenuEnabled_ && hasEntries_;
  EnableMenuItem(menuParent_, static_cast<UINT>(menuPosition_),
                 MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

void DialPanelWindows::SetActionEnabled(core::Action action, bool enabled) {
  bar_.SetActionEnabled(action, enabled);
}

void DialPanelWindows::SelectEntry(int index) {
  if (panel_) panel_->SelectEntry(index);
}

bool DialPanelWindows::RunEntryCommand(UINT command) {
  // Commands 0x7C00 to 0x7CFF belong to the submenu; 0x7C05 becomes entry 5.
  if (command < kFirstEntryCommand || command >= kFirstEntryCommand + kEntryCommandCount)
    return false;
  // The command is reported as consumed even when no panel is bound.
  if (panel_) panel_->OnEntryMenuItem(static_cast<int>(command - kFirstEntryCommand));
  return true;
}

core::MessageResult DialPanelWindows::ShowMessage(core::MessageType type,
                                                  core::MessageButtons buttons,
                                                  std::string_view text) {
  return messages_.ShowMessage(type, buttons, text);
}

void DialPanelWindows::ShowEntries(const std::vector<std::string>& names) {
  std::vector<std::wstring> wide;
  wide.reserve(names.size());
  for (const auto& name : names) wide.push_back(ToWide(name));
  bar_.ShowEntries(wide);
  // This is set before the menu check, so a later SetEntryMenu greys an empty submenu correctly.
  hasEntries_ = !names.empty();
  if (!menuParent_) return;
  HMENU submenu = GetSubMenu(menuParent_, menuPosition_);
  while (GetMenuItemCount(submenu) > 0) DeleteMenu(submenu, 0, MF_BYPOSITION);
  // At most kEntryCommandCount (256) items are added; further names appear only in the bar.
  for (std::size_t i = 0; i < wide.size() && i < kEntryCommandCount; ++i)
    AppendMenuW(submenu, MF_STRING, kFirstEntryCommand + i, wide[i].c_str());
  UpdateEntryMenuState();
}

void DialPanelWindows::RunDetailsDialog(DetailsDialog& dialog) {
  // The bar's font is the window's current one, also after a change of DPI.
  auto font = reinterpret_cast<HFONT>(SendMessageW(bar_.EntryBox(), WM_GETFONT, 0, 0));
  // Falls back to the font from CreateBar when the entry box reports none; errors from the dialog
  // go to errorReporter_, which wraps the main window's error view.
  DetailsDialogWindow window(owner_, font ? font : font_, dialog, errorReporter_);
  window.Run();
}

}  // namespace tallyra::dialpanel::win32
