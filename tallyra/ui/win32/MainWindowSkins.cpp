// The main window drawn from the skin in use.
#include "tallyra/ui/win32/MainWindow.h"

namespace tallyra::ui::win32 {
namespace {

using skins::SkinElement;
using skins::win32::ElementLook;
using skins::win32::Win32SkinPainter;

std::function<const ElementLook*()> LookOf(const Win32SkinPainter& painter, SkinElement element) {
  return [&painter, element]() -> const ElementLook* {
    return painter.Look() ? &painter.Look()->Of(element) : nullptr;
  };
}

}  // namespace

void MainWindow::SetSkins(skins::SkinSwitcher& skins, Win32SkinPainter& painter) {
  skins_ = &skins;
  painter_ = &painter;
  painter.Attach(Handle(), SkinElement::Window);
  for (int page = 0; page < kPageCount; ++page)
    painter.Attach(pages_.Page(page), SkinElement::Pages);
  status_.SetLook(LookOf(painter, SkinElement::StatusBar));
  SkinPopups();
  painter.OnHighContrastChange([&skins](bool on) { skins.SetHighContrast(on); });
  skins.SetHighContrast(Win32SkinPainter::SystemHighContrast());
}

void MainWindow::SkinPopups() {
  if (!painter_) return;
  const std::pair<PopupWindow*, SkinElement> popups[] = {
      {statusPopup_.get(), SkinElement::StatusPopup}, {alertPopup_.get(), SkinElement::AlertPopup}};
  for (const auto& [popup, element] : popups) {
    if (!popup) continue;
    painter_->Attach(popup->Handle(), element);
    popup->SetLook(LookOf(*painter_, element));
  }
}

void MainWindow::ApplySkin(core::SkinKind kind, std::string_view path) {
  if (skins_) skins_->ApplySkin(kind, path);
}

}  // namespace tallyra::ui::win32
