#pragma once
// The options dialog's logic: fills the dialog, checks each number as the
// user leaves its field, keeps the two lists, and at OK checks every field
// before anything is written, then writes Tallyra.ini in one replacement,
// applies what takes effect at once, writes the registry and the lists.
// Cancel writes nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tallyra/core/PlannedParts.h"
#include "tallyra/options/MainWindowLink.h"
#include "tallyra/options/OptionsForm.h"
#include "tallyra/options/OptionsStore.h"
#include "tallyra/options/OptionsView.h"

namespace tallyra::options {

class OptionsPresenter : public core::OptionsCommand {
 public:
  OptionsPresenter(OptionsStore& store, MainWindowLink& mainWindow, OptionsView& view);

  // The command "选项": the dialog, then the main window's reload after OK.
  void ShowOptions() override;

  // --- events of the dialog
  // Creation: every control from the stored settings, the first page shown.
  void Fill();
  // The used-time field follows the online state while the dialog is open.
  void FollowOnlineState();
  void OnTreeNodeSelected(int node);
  void OnTextChanged(TextField field, std::string text);
  void OnChecked(CheckBox box, bool checked);
  void OnConnectionTypeChosen(int index);
  // Checks a numeric field the user left; a bad one takes the focus back.
  void OnFieldLeft(TextField field);
  void OnChooseStartupProgram();
  void OnClearStartupProgram();
  void OnChooseToolbarPicture();
  void OnClearToolbarPicture();
  void OnRepair(core::Action action);
  void OnInsertKeyword();
  void OnKeywordSelected(int index);  // -1: none
  void OnDeleteKeyword();
  void OnAddServer();
  void OnServerSelected(int index);  // -1: none
  void OnDeleteServer();
  void OnServerCheckClicked(int line);
  // True when the dialog may close with OK: everything checked and
  // Tallyra.ini written.
  bool OnOk();

  const OptionsForm& Form() const { return form_; }

 private:
  // The field's number, or the field's message shown and its page and focus
  // given back.
  std::optional<std::int32_t> CheckField(TextField field);
  // The traffic page's field checked as CheckField checks a number.
  bool CheckPlanField(TextField field);
  std::optional<OptionNumbers> CheckAll(bool online);
  void ShowUsedTimeEditable();
  void SetText(TextField field, std::string text);
  // The typed entry when it is new to `list`; a duplicate is refused with
  // its message and the focus goes back to the field.
  std::optional<std::string> NewEntry(const std::vector<std::string>& list, TextField field,
                                      std::string_view duplicateMessage);
  void EntryTaken(TextField field, OptionsButton addButton);

  OptionsStore& store_;
  MainWindowLink& mainWindow_;
  OptionsView& view_;
  OptionsForm form_;
  bool online_ = false;  // as the used-time field shows it
  int selectedKeyword_ = -1;
  int selectedServerRow_ = -1;
};

}  // namespace tallyra::options
