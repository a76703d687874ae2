#pragma once
// The details dialog of one dial-up entry: its state, credentials, phone
// number, device and last error, the user name and password to dial with,
// and dialling from it. It lives only while it is shown.

#include <cstdint>
#include <string>

#include "tallyra/dialpanel/DetailsDialogView.h"
#include "tallyra/dialpanel/DialControl.h"

namespace tallyra::dialpanel {

// Shown by every value label until it is filled.
inline constexpr std::string_view kNoValue = "－";

class DetailsDialog {
 public:
  // `name` is the entry's display name.
  DetailsDialog(DialControl& control, int index, std::string name);

  int Index() const { return index_; }
  const std::string& Name() const { return name_; }

  // Fills `view` when the dialog comes up; the view stays bound until closed.
  void Show(DetailsDialogView& view);
  void OnUserNameEdited(std::string text) { userName_ = std::move(text); }
  void OnPasswordEdited(std::string text) { password_ = std::move(text); }
  void OnSavePasswordChecked(bool checked) { savePassword_ = checked; }
  void OnConnectClicked();
  void OnAddEntryClicked();
  void OnEditClicked();
  void OnCloseClicked();
  // A state reported for an entry while the dialog is open.
  void OnEntryStateChanged(int index, std::int32_t state, std::uint32_t error);

 private:
  DetailsDialogView& View() const { return *view_; }

  DialControl& control_;
  int index_;
  std::string name_;
  DetailsDialogView* view_ = nullptr;
  std::string userName_;
  std::string password_;
  bool savePassword_ = false;
};

}  // namespace tallyra::dialpanel
