/*
 * Builds a test harness in which the options dialog's presenter runs over the real main-window
 * logic. RecordingOptionsView stands in for the dialog: each view call is stored in a field the
 * tests read back. ShowModal fills the dialog and then runs a test-supplied callback, whose result
 * acts as OK or Cancel. OptionsTest wires OptionsStore, LogicLink and OptionsPresenter to the
 * in-memory files, registry and clock of the inherited main-window fixture. Tests call Open or
 * Start before driving the presenter.
 */
#pragma once
// The options dialog's presenter over the real main-window logic, with
// Tallyra.ini, the lists and the registry in memory and a recording view.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tallyra/options/LogicLink.h"
#include "tallyra/options/OptionsPresenter.h"
#include "tallyra/options/OptionsStore.h"
#include "tests/native/core/MainWindowFixture.h"

namespace tallyra::options {

// Stores the last value the presenter pushed for each control, so assertions compare state, not
// call sequences.
class RecordingOptionsView : public OptionsView {
 public:
  // Fills the form first, as the real dialog would, then runs whileShown; with no callback set,
  // the dialog counts as cancelled.
  bool ShowModal() override {
    presenter->Fill();
    return whileShown ? whileShown() : false;
  }
  void ShowPage(OptionsPage shown) override { page = shown; }
  void SetText(TextField field, std::string_view text) override {
    texts[field] = std::string(text);
  }
  void SetChecked(CheckBox box, bool on) override { checks[box] = on; }
  void SetConnectionType(int index) override { connectionType = index; }
  void SetUsedTimeEditable(bool on) override { usedTimeEditable = on; }
  void SetButtonEnabled(OptionsButton button, bool on) override { enabled[button] = on; }
  void SetKeywords(const std::vector<std::string>& list) override { keywords = list; }
  void SetServers(const std::vector<std::string>& list, const std::vector<bool>& on) override {
    servers = list;
    serverChecks = on;
  }
  void SetServerChecked(int line, bool on) override {
    // Uses at(), so a checkbox click on a line beyond the last SetServers list throws instead of
    // writing past the end.
    serverChecks.at(static_cast<std::size_t>(line)) = on;
  }
  void FocusField(TextField field) override { focus = field; }
  void ShowWarning(std::string_view text) override { warnings.emplace_back(text); }
  // Records the title and filter asked for and returns chosenPath; an empty chosenPath acts as a
  // cancelled file dialog.
  std::optional<std::string> AskOpenPath(std::string_view title, std::string_view filter) override {
    asked.push_back(std::string(title) + " " + std::string(filter));
    return chosenPath;
  }

  // Set by the fixture constructor; ShowModal dereferences it, so it must not stay null.
  OptionsPresenter* presenter = nullptr;
  std::function<bool()> whileShown;
  std::optional<OptionsPage> page;
  std::map<TextField, std::string> texts;
  std::map<CheckBox, bool> checks;
  // Stays -1 until the presenter sets a connection type.
  int connectionType = -1;
  bool usedTimeEditable = false;
  std::map<OptionsButton, bool> enabled;
  std::vector<std::string> keywords, servers;
  std::vector<bool> serverChecks;
  std::optional<TextField> focus;
  std::vector<std::string> warnings, asked;
  std::optional<std::string> chosenPath;
};

class OptionsTest : public core::MainWindowTest {
 protected:
  // Paths and registry keys the presenter reads and writes; the machine Run key is spelled with a
  // lowercase first letter.
  static constexpr const char* kUrlTxt = "C:\\Tallyra\\url.txt";
  static constexpr const char* kServersTxt = "C:\\Tallyra\\timeserv.txt";
  static constexpr const char* kUserRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  static constexpr const char* kMachineRun = "software\\Microsoft\\Windows\\CurrentVersion\\Run";

  // The view needs the presenter for ShowModal's Fill, and the presenter is built with the view,
  // so the link is closed here.
  OptionsTest() { dialog.presenter = &presenter; }

  // The main window as it stands after start-up, then the dialog filled.
  void Open() {
    // Start brings up the main window from the stored settings; Fill then pushes them into the
    // recording view.
    Start();
    presenter.Fill();
  }
  void Type(TextField field, std::string text) { presenter.OnTextChanged(field, std::move(text)); }
  std::optional<std::string> File(const char* path) { return files.ReadFile(path); }
  std::string RegistryText(RegistryRoot root, std::string_view key, std::string_view value) {
    auto open = registry.OpenKey(root, key, false, RegistryAccess::ReadOnly);
    // A missing key gives "<no key>", which tells it apart from a key whose value is empty.
    return open ? open->ReadString(value) : "<no key>";
  }
  bool RegistryHas(RegistryRoot root, std::string_view key, std::string_view value) {
    auto open = registry.OpenKey(root, key, false, RegistryAccess::ReadOnly);
    return open && open->ValueExists(value);
  }
  void PutRegistryText(RegistryRoot root, std::string_view key, std::string_view value,
                       std::string_view text) {
    // Opens with creation allowed, so the key is made if absent; a failed write ends the calling
    // test.
    ASSERT_TRUE(registry.OpenKey(root, key, true)->WriteString(value, text));
  }

  // Declared before link, dialog and presenter: members are built in this order, and the presenter
  // holds references to the three above it.
  OptionsStore optionsStore{
      OptionsStorePorts{Logic().Store(), clock, regional, files, codec, registry,
                        "C:\\Tallyra\\Tallyra.exe"}};
  LogicLink link{Logic()};
  RecordingOptionsView dialog;
  OptionsPresenter presenter{optionsStore, link, dialog};
};

}  // namespace tallyra::options
