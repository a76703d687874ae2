#pragma once
// The options dialog as its presenter sees it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tallyra/options/OptionPages.h"
#include "tallyra/options/OptionsForm.h"

namespace tallyra::options {

enum class OptionsButton {
  InsertKeyword,
  DeleteKeyword,
  AddServer,
  DeleteServer,
  RestoreStartPage,
  RestoreTitle,
  RestoreContextMenu,
  RestoreRightButton,
};

class OptionsPresenter;

class OptionsView {
 public:
  virtual ~OptionsView() = default;
  // Shows the dialog modally, owned by the main window; the window calls
  // the presenter's Fill before it shows. True when it closed with OK.
  virtual bool ShowModal() = 0;

  virtual void ShowPage(OptionsPage page) = 0;
  virtual void SetText(TextField field, std::string_view text) = 0;
  virtual void SetChecked(CheckBox box, bool checked) = 0;
  virtual void SetConnectionType(int index) = 0;
  // Off while online: the used-time field and the provider's traffic figure
  // are disabled and carry the online hint.
  virtual void SetUsedTimeEditable(bool editable) = 0;
  virtual void SetButtonEnabled(OptionsButton button, bool enabled) = 0;
  virtual void SetKeywords(const std::vector<std::string>& keywords) = 0;
  virtual void SetServers(const std::vector<std::string>& servers,
                          const std::vector<bool>& checked) = 0;
  virtual void SetServerChecked(int line, bool checked) = 0;
  virtual void FocusField(TextField field) = 0;
  // The main window's message box: warning type, one OK button.
  virtual void ShowWarning(std::string_view text) = 0;
  // The file-open dialog; nothing when it was cancelled.
  virtual std::optional<std::string> AskOpenPath(std::string_view title,
                                                 std::string_view filter) = 0;
};

}  // namespace tallyra::options
