#pragma once
// What the main-window logic shows, as the window implements it. Every call
// comes on the user-interface thread.

#include <string>
#include <string_view>
#include <vector>

namespace tallyra::core {

// Labels of the main window whose text the logic sets.
enum class Label {
  MonthTime,
  MonthBytesIn,
  MonthBytesOut,
  RemainingTime,
  OnlineTime,
  InSpeed,
  OutSpeed,
  BlockedAds,
  BlockedUrls,
  HostName,
  LinkState,
  IpAddress,
  AdapterDescription,
  AdapterAddress,
};

// Actions whose check mark or enabled state the logic sets.
enum class Action {
  HideTrayIcon,
  SilencePopups,
  HangUp,
  BlockUrls,
  BlockAds,
  AdvancedAdBlocking,
  PlaySound,
  AlwaysOnTop,
};

enum class ToolbarButton { BlockUrls };

enum class MessageType { Warning, Error, Information, Confirmation };
enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

enum class SkinKind { None, BuiltIn, File };

// One row of the history list: the month key, then one or three columns.
struct HistoryRow {
  std::string caption;
  std::vector<std::string> columns;

  friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

class MainFormView {
 public:
  virtual ~MainFormView() = default;

  virtual void SetLabel(Label label, std::string_view text) = 0;
  virtual void SetProgressRange(int minimum, int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void SetHistory(const std::vector<HistoryRow>& rows) = 0;
  virtual void SetActionChecked(Action action, bool checked) = 0;
  virtual void SetActionEnabled(Action action, bool enabled) = 0;
  virtual void SetToolbarButtonDown(ToolbarButton button, bool down) = 0;
  // The skinned message box of the main window; modal.
  virtual MessageResult ShowMessage(MessageType type, MessageButtons buttons,
                                    std::string_view text) = 0;
  virtual void SetTrayIconVisible(bool visible) = 0;
  // Whether the tray icon reports mouse enter and exit (drives the status pop-up).
  virtual void SetTrayMouseEvents(bool enabled) = 0;
  // Starts or stops the one-second metering tick.
  virtual void SetTickEnabled(bool enabled) = 0;
  // `path` is the skin file for SkinKind::File, empty otherwise.
  virtual void ApplySkin(SkinKind kind, std::string_view path) = 0;
};

}  // namespace tallyra::core
