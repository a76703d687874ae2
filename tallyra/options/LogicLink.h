/*
 * Implements MainWindowLink by forwarding each call to one part of MainWindowLogic, adding no
 * state of its own.
 */
#pragma once
// The main window's logic behind the options dialog.

#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/options/MainWindowLink.h"

namespace tallyra::options {

class LogicLink final : public MainWindowLink {
 public:
  // Only a reference is held, so the logic must outlive this link.
  explicit LogicLink(core::MainWindowLogic& logic) : logic_(logic) {}

  bool Online() const override { return logic_.Session().IsOpen(); }
  bool PopupsSilenced() const override;
  std::int32_t MonthBaseSeconds() const override { return logic_.Month().BaseSeconds(); }
  void SetPopupsSilenced(bool silenced) override;
  void SetTrayIconHidden(bool hidden) override;
  void SetMonthBaseSeconds(std::int32_t seconds) override;
  void SetWarningLead(std::int32_t seconds) override { logic_.Month().SetWarningLead(seconds); }
  // Both the binding and the enabled state must hold. An unbound action counts as not runnable
  // even when it is enabled.
  bool CanRun(core::Action action) const override;
  void Run(core::Action action) override { logic_.Actions().Run(action); }
  void ReloadSettings() override;
  void LogEvent(std::string_view line) override { logic_.Events().Add(line); }

 private:
  core::MainWindowLogic& logic_;
};

}  // namespace tallyra::options
