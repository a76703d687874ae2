/*
 * Carries out the skin commands. Each command records the choice in the SkinPath setting and loads
 * the skin through SkinLoader. Show then either keeps the result in current_ and repaints, or
 * reports why the look stays as it is. Repaint draws current_ only while high contrast is off, so
 * toggling high contrast never loses the loaded skin.
 */
#include "tallyra/skins/SkinSwitcher.h"

#include "tallyra/core/SettingsKeys.h"

namespace tallyra::skins {
namespace {

constexpr std::string_view kBuiltInSource = "默认界面";
constexpr std::string_view kLookKept = "，界面保持不变。";

}  // namespace

SkinSwitcher::SkinSwitcher(SkinSwitcherPorts ports, SkinSwitcherViews views)
    : ports_(ports), views_(views), loader_(ports.files, ports.codec) {}

void SkinSwitcher::LoadSkinFile() {
  // Cancelling the dialog changes neither the setting nor the look.
  const std::optional<std::string> path = views_.picker.AskSkinFile();
  if (!path) return;
  // The path is saved before loading, so a file that fails to load is still remembered as
  // SkinPath.
  SaveSkinPath(*path);
  Show(loader_.LoadFile(*path));
}

void SkinSwitcher::ClearSkin() {
  SaveSkinPath("");
  current_.reset();
  Repaint();
}

void SkinSwitcher::LoadBuiltInSkin() {
  SaveSkinPath(core::ini::kBuiltInSkin);
  ApplySkin(core::SkinKind::BuiltIn, "");
}

void SkinSwitcher::ApplySkin(core::SkinKind kind, std::string_view path) {
  switch (kind) {
    case core::SkinKind::None:
      current_.reset();
      Repaint();
      return;
    case core::SkinKind::BuiltIn:
      if (auto text = ports_.builtIn.Text()) {
        Show(loader_.LoadText(*text, ports_.store.ProgramFolder(), kBuiltInSource));
      } else {
        // A missing resource goes through Show like any failed load, so it is logged and shown,
        // and the current skin stays.
        SkinLoadResult missing;
        missing.error = "程序中的" + std::string(kBuiltInSource) + "无法读取";
        Show(std::move(missing));
      }
      return;
    case core::SkinKind::File:
      Show(loader_.LoadFile(std::string(path)));
      return;
  }
}

void SkinSwitcher::SetHighContrast(bool on) {
  // A repeated call with the same state skips the repaint.
  if (on == highContrast_) return;
  highContrast_ = on;
  Repaint();
}

void SkinSwitcher::SaveSkinPath(std::string_view value) {
  IniFile file = ports_.store.Open();
  if (!file.WriteString(core::ini::kOptions, core::ini::kSkinPath, value))
    Report("无法保存皮肤设置：写入\"" + file.Path() + "\"失败");
}

void SkinSwitcher::Show(SkinLoadResult loaded) {
  // Warnings are logged even when the skin itself fails to load.
  for (const std::string& warning : loaded.warnings) views_.log.Add(warning);
  if (!loaded.skin) {
    Report(loaded.error + std::string(kLookKept));
    return;
  }
  current_ = std::move(loaded.skin);
  Repaint();
}

void SkinSwitcher::Repaint() {
  if (current_ && !highContrast_)
    views_.painter.PaintSkin(*current_);
  else
    views_.painter.PaintPlainLook();
}

void SkinSwitcher::Report(const std::string& text) {
  views_.log.Add(text);
  views_.messages.ShowMessage(core::MessageType::Warning, core::MessageButtons::Ok, text);
}

}  // namespace tallyra::skins
