#pragma once
// What the options dialog reads from and applies to the main window.

#include <cstdint>
#include <string_view>

#include "tallyra/core/Action.h"

namespace tallyra::options {

class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  virtual bool Online() const = 0;
  virtual bool PopupsSilenced() const = 0;
  // The month's time before the running session.
  virtual std::int32_t MonthBaseSeconds() const = 0;

  // Applied at once when the dialog closes with OK.
  virtual void SetPopupsSilenced(bool silenced) = 0;
  virtual void SetTrayIconHidden(bool hidden) = 0;
  virtual void SetMonthBaseSeconds(std::int32_t seconds) = 0;
  virtual void SetWarningLead(std::int32_t seconds) = 0;

  // The browser repairs are the main window's commands.
  virtual bool CanRun(core::Action action) const = 0;
  virtual void Run(core::Action action) = 0;

  // After OK: Tallyra.ini read again, a running session's figures kept.
  virtual void ReloadSettings() = 0;

  virtual void LogEvent(std::string_view line) = 0;
};

}  // namespace tallyra::options
