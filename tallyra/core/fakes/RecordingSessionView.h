/*
 * Turns each SessionView call into a text line that names the call and its arguments, with flags
 * written as a trailing 1 or 0.
 */
#pragma once

#include <string>
#include <vector>

#include "tallyra/core/SessionView.h"

namespace tallyra::core::fakes {

// Appends every call to a shared log, beside the other recording views.
class RecordingSessionView : public SessionView {
 public:
  // Holds the log by reference, so the vector must outlive this view.
  explicit RecordingSessionView(std::vector<std::string>& log) : log_(log) {}

  void SetNetworkStatePanel(std::string_view text, bool enabled) override {
    Log("net state " + std::string(text) + (enabled ? " 1" : " 0"));
  }
  void SetLinkInfoCaption(std::string_view caption) override {
    Log("link info " + std::string(caption));
  }
  void SetEntryMenuEnabled(bool enabled) override {
    Log(std::string("command EntryMenu") + (enabled ? " 1" : " 0"));
  }
  void SelectLinkEntry(int index) override { Log("select entry " + std::to_string(index)); }
  void ShowTrayImage(TrayImage image) override {
    // Names are picked by the enum's value, so they must follow TrayImage's order: value 1 logs
    // "tray image online".
    static constexpr const char* kNames[] = {"idle", "online", "busy"};
    Log(std::string("tray image ") + kNames[static_cast<int>(image)]);
  }

 private:
  void Log(std::string line) { log_.push_back(std::move(line)); }
  std::vector<std::string>& log_;
};

}  // namespace tallyra::core::fakes
