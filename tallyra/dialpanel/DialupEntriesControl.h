#pragma once
// DialControl served by the detector's dial-up entries. The detector makes
// new entries each time it is enabled; they announce themselves by
// reporting their list, which is when they are taken up here.

#include <functional>
#include <string>
#include <vector>

#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/dialup/DialupEntries.h"
#include "tallyra/dialpanel/DialControl.h"

namespace tallyra::dialpanel {

class DialupEntriesControl final : public DialControl {
 public:
  // `online`: whether the detector reports the computer online.
  void WatchOnline(std::function<bool()> online) { online_ = std::move(online); }

  // The entries that raised an event; from then on every call goes to them.
  void Follow(detector::DialupEntryList& entries);
  // The entries are about to go; calls find no entries until the next Follow.
  void Forget() { entries_ = nullptr; }
  bool Following() const { return entries_ != nullptr; }
  // The names as the entry box shows them, in list order.
  std::vector<std::string> EntryNames() const;

  bool Online() const override { return online_ && online_(); }
  int Count() const override;
  EntryDetails Details(int index) const override;
  void SetCredentials(int index, const std::string& userName, const std::string& password) override;
  void StoreDialValues(int index, bool removePassword) override;
  void Dial(int index) override;
  void HangUp(int index) override;
  void ReloadList() override;
  void RereadEntry(int index) override;
  void OpenEntryEditor(int index) override;
  void OpenNewEntryDialog() override;
  std::string ErrorText(std::uint32_t code) const override;

 private:
  detector::dialup::DialupEntries& Entries() const;

  std::function<bool()> online_;
  detector::dialup::DialupEntries* entries_ = nullptr;
};

}  // namespace tallyra::dialpanel
