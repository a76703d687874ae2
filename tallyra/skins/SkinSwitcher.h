#pragma once
// The skin commands ("载入皮肤...", "清除皮肤(&C)", "载入默认界面(&D)") and the
// skin named by SkinPath at start-up. Each command writes SkinPath at once;
// a skin that cannot be loaded is reported and the current look stays. The
// system's high-contrast setting wins over any skin while it is on.

#include <optional>
#include <string>
#include <string_view>

#include "common/platform/FileSystem.h"
#include "common/platform/TextCodec.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/core/SkinView.h"
#include "tallyra/skins/SkinLoader.h"
#include "tallyra/skins/SkinViews.h"

namespace tallyra::skins {

struct SkinSwitcherPorts {
  core::SettingsStore& store;
  const FileSystem& files;
  const TextCodec& codec;
  const BuiltInSkin& builtIn;
};

struct SkinSwitcherViews {
  SkinPainter& painter;
  SkinFilePicker& picker;
  core::EventLog& log;
  core::MessageView& messages;
};

class SkinSwitcher : public core::SkinView, public core::SkinCommands {
 public:
  SkinSwitcher(SkinSwitcherPorts ports, SkinSwitcherViews views);

  void LoadSkinFile() override;
  void ClearSkin() override;
  void LoadBuiltInSkin() override;
  // SkinPath as the settings load reads it.
  void ApplySkin(core::SkinKind kind, std::string_view path) override;
  void SetHighContrast(bool on);

  // The skin in use, whether or not high contrast hides it.
  const std::optional<Skin>& Current() const { return current_; }

 private:
  void SaveSkinPath(std::string_view value);
  void Show(SkinLoadResult loaded);
  void Repaint();
  void Report(const std::string& text);

  SkinSwitcherPorts ports_;
  SkinSwitcherViews views_;
  SkinLoader loader_;
  std::optional<Skin> current_;
  bool highContrast_ = false;
};

}  // namespace tallyra::skins
