#include "tallyra/ui/win32/Menus.h"

#include <array>
#include <string>

#include "common/win32/Wide.h"
#include "tallyra/ui/win32/Commands.h"

namespace tallyra::ui::win32 {
namespace {

using tallyra::win32::ToWide;

enum class Keys { Shown, Hidden };

void AppendCommand(HMENU menu, UINT id, std::string_view shownAs = {}, Keys keys = Keys::Shown) {
  const CommandText& text = TextOf(id);
  std::string label(shownAs.empty() ? text.caption : shownAs);
  if (keys == Keys::Shown && !text.shortcut.empty()) label.append(1, '\t').append(text.shortcut);
  AppendMenuW(menu, MF_STRING, id, ToWide(label).c_str());
}

void AppendSeparator(HMENU menu) { AppendMenuW(menu, MF_SEPARATOR, 0, nullptr); }

void AppendSubmenu(HMENU bar, HMENU submenu, std::string_view caption) {
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), ToWide(caption).c_str());
}

}  // namespace

HMENU BuildMainMenu() {
  HMENU bar = CreateMenu();

  HMENU file = CreatePopupMenu();
  AppendCommand(file, kCmdExit);
  AppendSubmenu(bar, file, "文件(&F)");

  HMENU view = CreatePopupMenu();
  AppendCommand(view, kCmdShowLinkInfo);
  AppendSeparator(view);
  AppendCommand(view, kCmdShowNetState);
  AppendSeparator(view);
  AppendCommand(view, kCmdShowHistory, "简明上网记录");
  AppendCommand(view, kCmdViewToday);
  AppendCommand(view, kCmdViewMonth);
  AppendCommand(view, kCmdViewYear);
  AppendCommand(view, kCmdViewAll);
  AppendSeparator(view);
  AppendCommand(view, kCmdShowProcessList);
  AppendSeparator(view);
  AppendCommand(view, kCmdShowTaskPlan);
  AppendSubmenu(bar, view, "查看(&V)");

  HMENU tools = CreatePopupMenu();
  AppendCommand(tools, kCmdSyncTime);
  AppendSeparator(tools);
  AppendCommand(tools, kCmdHideTrayIcon);
  AppendCommand(tools, kCmdSilencePopups);
  AppendSubmenu(bar, tools, "工具(&T)");
  return bar;
}

UniqueMenu BuildTrayMenu() {
  UniqueMenu holder(CreatePopupMenu());
  HMENU menu = CreatePopupMenu();
  AppendCommand(menu, kCmdShowMainWindow);
  SetMenuDefaultItem(menu, kCmdShowMainWindow, FALSE);
  AppendSeparator(menu);
  AppendCommand(menu, kCmdViewToday);
  AppendCommand(menu, kCmdViewMonth, "本月上网详细记录");
  AppendSeparator(menu);
  // The key belongs to the window's menu item; the tray's item only exits.
  AppendCommand(menu, kCmdExit, {}, Keys::Hidden);
  AppendMenuW(holder.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(menu), L"");
  return holder;
}

void ExtendSystemMenu(HWND window) {
  HMENU system = GetSystemMenu(window, FALSE);
  DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
  DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
  AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(system, MF_STRING, kSysCmdExit, ToWide(TextOf(kCmdExit).caption).c_str());
  AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(system, MF_STRING, kSysCmdAlwaysOnTop,
              ToWide(TextOf(kCmdAlwaysOnTop).caption).c_str());
  AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
}

UniqueAccelerators BuildAccelerators() {
  constexpr BYTE kCtrlAlt = FCONTROL | FALT | FVIRTKEY;
  std::array<ACCEL, 7> keys{{
      // Ctrl+X goes to the file menu's exit command, so that it asks first
      // while online, as the menu item showing the key promises.
      {FCONTROL | FVIRTKEY, 'X', static_cast<WORD>(kCmdExit)},
      {kCtrlAlt, 'L', static_cast<WORD>(kCmdShowLinkInfo)},
      {kCtrlAlt, 'N', static_cast<WORD>(kCmdShowNetState)},
      {kCtrlAlt, 'H', static_cast<WORD>(kCmdShowHistory)},
      {kCtrlAlt, 'P', static_cast<WORD>(kCmdShowProcessList)},
      {kCtrlAlt, 'A', static_cast<WORD>(kCmdShowTaskPlan)},
      {FCONTROL | FVIRTKEY, 'T', static_cast<WORD>(kCmdSyncTime)},
  }};
  return UniqueAccelerators(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
}

}  // namespace tallyra::ui::win32
