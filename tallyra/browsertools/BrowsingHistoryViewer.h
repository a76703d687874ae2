#pragma once
// The browsing history viewer: the visited addresses as they were when it
// opened or was last refreshed, and what the user does with one of them:
// copy it, delete it from the list, open it in the browser, or add it (less
// its "http://") to the guard's blacklist.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/Clipboard.h"
#include "common/platform/FileSystem.h"
#include "common/platform/Shell.h"
#include "common/platform/TextCodec.h"
#include "tallyra/browsertools/BrowsingHistoryView.h"
#include "tallyra/browsertools/VisitedAddressList.h"

namespace tallyra::browsertools {

struct BrowsingHistoryPorts {
  VisitedAddressList& addresses;
  FileSystem& files;
  const TextCodec& codec;
  Clipboard& clipboard;
  Shell& shell;
};

class BrowsingHistoryViewer {
 public:
  // `blacklistPath`: url.txt in the program folder.
  BrowsingHistoryViewer(BrowsingHistoryPorts ports, std::string blacklistPath)
      : ports_(ports), blacklistPath_(std::move(blacklistPath)) {}

  // Fills `view` as the window comes up; it stays bound while shown.
  void Show(BrowsingHistoryView& view);
  // The row the user selected, none when the selection went away.
  void OnRowSelected(std::optional<std::size_t> row);
  void OnRefreshClicked();
  void OnCopyClicked();
  void OnDeleteClicked();
  void OnAddToBlacklistClicked();
  void OnRowDoubleClicked();

 private:
  // The selected row's address, none when no row is selected.
  const std::string* Selected() const;
  void Message(core::MessageType type, std::string_view text) const;

  BrowsingHistoryPorts ports_;
  std::string blacklistPath_;
  BrowsingHistoryView* view_ = nullptr;
  std::vector<std::string> rows_;
  std::optional<std::size_t> selected_;
};

}  // namespace tallyra::browsertools
