#pragma once
// The "LiveUpdate" dialog: a white header band with two lines, the list of
// what is new (hidden until a newer build is found), a status line under a
// dividing line, and "下一步(&N)" / "下载新版本" beside "关闭(&C)". Modal,
// on top, centred on the screen, without window buttons; only "关闭(&C)"
// closes it. Each showing has a fresh UpdateCheck behind it.

#include <windows.h>

#include "tallyra/update/UpdateCheck.h"
#include "tallyra/update/UpdateCommand.h"

namespace tallyra::update::win32 {

class UpdateDialog final : public UpdateDialogLauncher {
 public:
  UpdateDialog(HWND owner, HFONT font, UpdateCheckPorts ports)
      : owner_(owner), font_(font), ports_(std::move(ports)) {}

  void ShowModal() override;

 private:
  HWND owner_;
  HFONT font_;
  UpdateCheckPorts ports_;
};

}  // namespace tallyra::update::win32
