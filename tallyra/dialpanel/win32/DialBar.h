#pragma once
// The connection bar on the link-information page: "连接列表：", the entry
// box, and the connect, view and disconnect buttons. Connect and view share
// one place; the buttons send their actions to the main window.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win32/PanelWindow.h"
#include "tallyra/core/Action.h"

namespace tallyra::dialpanel::win32 {

class DialBar final : public tallyra::win32::PanelWindow {
 public:
  void Create(HWND page, RECT area, HFONT font);

  void ShowEntries(const std::vector<std::wstring>& names);
  void ShowSelection(int index);
  void SetActionEnabled(core::Action action, bool enabled);
  // btnNetConn and btnViewConn.
  void ShowConnectButton(bool visible);
  void ShowViewButton(bool visible);

  // The user picked entry `index` (-1 for none) in the entry box.
  std::function<void(int index)> onEntrySelected;

  HWND EntryBox() const { return entryBox_; }
  HWND Button(core::Action action) const;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  HWND entryBox_ = nullptr;
  HWND connect_ = nullptr;
  HWND view_ = nullptr;
  HWND disconnect_ = nullptr;
};

}  // namespace tallyra::dialpanel::win32
