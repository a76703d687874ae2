#pragma once
// The dial-up panel: the entry list of the connection bar and the tray
// menu, connecting and disconnecting, the entry commands of the file menu
// and the details dialog. It owns the selection of the entry box.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tallyra/core/PlannedParts.h"
#include "tallyra/dialpanel/DetailsDialog.h"
#include "tallyra/dialpanel/DialControl.h"
#include "tallyra/dialpanel/DialPanelView.h"

namespace tallyra::dialpanel {

class DialPanel final : public core::DialEntryPanel {
 public:
  DialPanel(DialControl& control, DialPanelView& view);

  // The dial-up entries were read again: the entry box and the tray
  // submenu list `names`, nothing selected.
  void OnEntryListChanged(const std::vector<std::string>& names);
  // An entry's state changed; a dial error opens the entry's details.
  void OnEntryStateChanged(int index, std::int32_t state, std::uint32_t error);
  // The user picked an entry in the entry box.
  void OnEntrySelected(int index);
  // The user picked the entry at `position` of the tray submenu.
  void OnEntryMenuItem(int position);
  // Session handling selects the connected entry, or none.
  void SelectEntry(int index);

  int Selected() const { return selected_; }
  bool DetailsOpen() const { return detailsOpen_; }

  // core::DialEntryPanel
  void FillEntries() override;
  void ClearRefreshFlag() override {}
  void Connect() override;
  void Disconnect() override;
  void AddEntry() override;
  void EditEntry() override;
  void ViewEntry() override;
  void RefreshEntry() override;
  void RefreshEntries() override;

 private:
  void ConnectEntry(int index, const std::string& name);
  void ShowDetails(int index);
  std::string NameOf(int index) const;
  bool Warn(std::string_view text);

  DialControl& control_;
  DialPanelView& view_;
  std::vector<std::string> names_;
  int selected_ = -1;
  bool detailsOpen_ = false;
  DetailsDialog* openDialog_ = nullptr;
};

}  // namespace tallyra::dialpanel
