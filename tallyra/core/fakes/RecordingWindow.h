/*
 * Test doubles that turn each call on the window, event log, pop-ups and planned parts into one
 * text line, appended to a log vector the test owns. Both classes hold that vector by reference,
 * so several fakes write to one interleaved sequence. RecordingWindow also copies the event lines,
 * pop-up titles and pop-up texts into public fields a test can inspect. Its hotKeyFree and
 * failRelease flags let a test make hot-key registration fail, or make pop-up release throw after
 * it has logged. RecordingParts only logs, and All hands it out as every planned part at once.
 */
#pragma once
// The window frame, event log and pop-ups, and the planned parts, for tests: keep what is shown now
// and append every call to a shared log, so that the order across the main view, the window and the
// parts can be checked as one sequence.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tallyra/core/EventLogView.h"
#include "tallyra/core/PlannedParts.h"
#include "tallyra/core/PopupView.h"
#include "tallyra/core/ProcessExit.h"
#include "tallyra/core/WindowView.h"

namespace tallyra::core::fakes {

class RecordingWindow : public WindowView, public EventLogView, public PopupView {
 public:
  // Only a reference to `log` is kept, so the vector must outlive this fake.
  explicit RecordingWindow(std::vector<std::string>& log) : log_(log) {}

  void SetCaption(std::string_view text) override { Log("caption " + std::string(text)); }
  void SetTrayHint(std::string_view text) override { Log("tray hint " + std::string(text)); }
  bool RegisterHotKey() override {
    Log("register hot key");
    // Logs the attempt, then answers with whatever the test put in hotKeyFree; it is true by
    // default.
    return hotKeyFree;
  }
  void UnregisterHotKey() override { Log("unregister hot key"); }
  void ShowPage(int index) override { Log("page " + std::to_string(index)); }
  void SetHintPause(int ms) override { Log("hint pause " + std::to_string(ms)); }
  void SetControlVisible(Control control, bool visible) override {
    // The control is logged as its enum's integer value, followed by " 1" for visible or " 0" for
    // hidden.
    Log("control " + std::to_string(static_cast<int>(control)) + (visible ? " 1" : " 0"));
  }
  void SetAlwaysOnTop(bool onTop) override { Log(std::string("on top ") + (onTop ? "1" : "0")); }
  void ShowMainWindow() override { Log("show window"); }
  void HideMainWindow() override { Log("hide window"); }
  void MinimizeAndRestoreApplication() override { Log("minimize and restore"); }
  void CloseMainWindow() override { Log("close request"); }
  void TerminateApplication() override { Log("terminate application"); }

  void InsertEventLineAtTop(std::string_view line) override {
    // New lines go in at index 0, so after inserting "a" then "b", events reads {"b", "a"}.
    events.insert(events.begin(), std::string(line));
    Log("event " + std::string(line));
  }
  void DeleteEventLine(int index) override {
    // `index` counts from the top, so 0 removes the newest line; it must lie within events.
    events.erase(events.begin() + index);
    Log("delete event " + std::to_string(index));
  }
  void ClearEventLines() override {
    events.clear();
    Log("clear events");
  }

  void CreatePopups() override { Log("create popups"); }
  void ReleasePopups() override {
    Log("release popups");
    // The call is logged before the throw, so a test sees the attempt even when it sets
    // failRelease to make the release fail.
    if (failRelease) throw std::runtime_error("release failed");
  }
  void SetPopupTitle(Popup popup, std::string_view title) override {
    // The map keeps only the latest title for each pop-up, while the log keeps every one.
    titles[popup] = std::string(title);
    Log(Name(popup) + " title " + std::string(title));
  }
  void SetPopupText(Popup popup, std::string_view text) override {
    texts[popup] = std::string(text);
    // The full text goes into texts, and the log records only that a text was set.
    Log(Name(popup) + " text");
  }
  void ShowPopup(Popup popup) override { Log(Name(popup) + " show"); }
  void ShowPopupUntilClicked(Popup popup) override { Log(Name(popup) + " show until clicked"); }
  void ClosePopup(Popup popup) override { Log(Name(popup) + " close"); }

  // Public so tests can read these fields or preset them; hotKeyFree and failRelease steer the
  // matching calls.
  std::vector<std::string> events;
  std::map<Popup, std::string> titles, texts;
  bool hotKeyFree = true;
  bool failRelease = false;

 private:
  static std::string Name(Popup popup) {
    // Every pop-up other than Status is logged as the alert pop-up.
    return popup == Popup::Status ? "status popup" : "alert popup";
  }
  void Log(std::string line) { log_.push_back(std::move(line)); }
  std::vector<std::string>& log_;
};

// Every planned part and the process exit, logging each step.
class RecordingParts : public TaskPlanSetup,
                       public VisitedAddresses,
                       public ConnectionListSelection,
                       public ConnectionListCommands,
                       public DialEntryPanel,
                       public GuardAddIn,
                       public ClockSync,
                       public PageContents,
                       public SkinCommands,
                       public OptionsCommand,
                       public UpdateCheckCommand,
                       public ProcessExit {
 public:
  // As in RecordingWindow, the log is held by reference and shared with the other fakes.
  explicit RecordingParts(std::vector<std::string>& log) : log_(log) {}

  void ResetPickers() override { Log("task plan pickers"); }
  void WatchNoCondition() override { Log("no task condition"); }
  void Create() override { Log("create visited addresses"); }
  void Release() override { Log("release visited addresses"); }
  // Forgetting the selection is logged as row -1, so a test can check the order against other
  // connection calls.
  void Forget() override { Log("connection row -1"); }
  void Refresh() override { Log("refresh connections"); }
  void ChooseAutoRefresh(AutoRefresh period) override {
    Log("auto refresh " + std::to_string(static_cast<int>(period)));
  }
  void FillEntries() override { Log("fill dial entries"); }
  void ClearRefreshFlag() override { Log("clear dial refresh"); }
  void Connect() override { Log("dial connect"); }
  void Disconnect() override { Log("dial disconnect"); }
  void AddEntry() override { Log("dial add entry"); }
  void EditEntry() override { Log("dial edit entry"); }
  void ViewEntry() override { Log("dial view entry"); }
  void RefreshEntry() override { Log("dial refresh entry"); }
  void RefreshEntries() override { Log("dial refresh entries"); }
  void SetRegistered(bool on) override { Log(std::string("guard add-in ") + (on ? "1" : "0")); }
  void SyncNow() override { Log("sync time"); }
  void RefreshBeforeShown(int index) override { Log("before page " + std::to_string(index)); }
  void TerminateNow() override { Log("terminate process"); }
  void LoadSkinFile() override { Log("load skin file"); }
  void ClearSkin() override { Log("clear skin"); }
  void LoadBuiltInSkin() override { Log("load built-in skin"); }
  void ShowOptions() override { Log("options dialog"); }
  void CheckForUpdate() override { Log("check for update"); }

  PlannedParts All() {
    // The same object stands in as each of the eleven planned-part interfaces it derives from;
    // ProcessExit is not part of this set.
    return {*this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
  }

 private:
  void Log(std::string line) { log_.push_back(std::move(line)); }
  std::vector<std::string>& log_;
};

}  // namespace tallyra::core::fakes
