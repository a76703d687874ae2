#pragma once
// The browser tools as the main window has them: guard notices, the guard's
// switches and its registration while online, closing the browsers, the
// favourites plug-in, the repairs and the registry lock, the browsing
// history viewer and its saving, bound to their commands.

#include <cstdint>
#include <string_view>

#include "common/platform/Clipboard.h"
#include "common/platform/FileSystem.h"
#include "common/platform/Libraries.h"
#include "common/platform/ProcessControl.h"
#include "common/platform/Registry.h"
#include "common/platform/Shell.h"
#include "common/platform/TextCodec.h"
#include "tallyra/browsertools/BrowserCloser.h"
#include "tallyra/browsertools/BrowserRepairs.h"
#include "tallyra/browsertools/BrowsingHistoryView.h"
#include "tallyra/browsertools/BrowsingHistoryViewer.h"
#include "tallyra/browsertools/FavouritesManager.h"
#include "tallyra/browsertools/FavouritesView.h"
#include "tallyra/browsertools/GuardNoticeReceiver.h"
#include "tallyra/browsertools/GuardRegistration.h"
#include "tallyra/browsertools/GuardSwitchCommands.h"
#include "tallyra/browsertools/VisitedAddressList.h"
#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/core/TextFileSaver.h"

namespace tallyra::browsertools {

struct BrowserToolsPorts {
  Registry& registry;
  FileSystem& files;
  const TextCodec& codec;
  ProcessControl& processes;
  Clipboard& clipboard;
  Shell& shell;
  Libraries& libraries;
  FavouritesView& favourites;
  void* applicationWindow;  // handed to the favourites plug-in
};

class BrowserTools {
 public:
  // `addresses` is the list the logic creates and releases with the window;
  // `history` shows the viewer of that list.
  BrowserTools(BrowserToolsPorts ports, core::MainWindowLogic& logic, core::MessageView& messages,
               core::DialogView& dialogs, VisitedAddressList& addresses,
               BrowsingHistoryWindow& history);

  // WM_COPYDATA: true when it was a guard notice.
  bool ReceiveNotice(std::uintptr_t tag, std::string_view bytes) {
    return receiver_.Receive(tag, bytes);
  }

  // Registers the guard while online.
  core::GuardAddIn& Guard() { return guard_; }

 private:
  BrowserRepairs repairs_;
  GuardNoticeReceiver receiver_;
  GuardSwitchCommands switches_;
  BrowserCloser closer_;
  GuardRegistration guard_;
  FavouritesManager favourites_;
  core::TextFileSaver saver_;
  BrowsingHistoryViewer historyViewer_;
};

}  // namespace tallyra::browsertools
