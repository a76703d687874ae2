// The main window drawn from the skin in use.
#include "tallyra/ui/win32/MainWindow.h"
#include "tallyra/ui/win32/SkinLooks.h"

namespace tallyra::ui::win32 {

using skins::SkinElement;
using skins::win32::Win32SkinPainter;

// The window and each of the kPageCount pages register with the painter under their skin element,
// and the status bar and pop-ups take their look from it.
void MainWindow::SetSkins(skins::SkinSwitcher& skins, Win32SkinPainter& painter) {
  frame_->AttachSkins(skins);
  painter.Attach(Handle(), SkinElement::Window);
  for (int page = 0; page < kPageCount; ++page)
    painter.Attach(pages_.Page(page), SkinElement::Pages);
  status_.SetLook(LookOf(painter, SkinElement::StatusBar));
  popups_.SetPainter(painter);
  // The handler holds `skins` by reference, so the switcher must outlive the painter. The next
  // line applies the current system setting at once rather than waiting for a change.
  painter.OnHighContrastChange([&skins](bool on) { skins.SetHighContrast(on); });
  skins.SetHighContrast(Win32SkinPainter::SystemHighContrast());
}

}  // namespace tallyra::ui::win32
