#pragma once
// "收藏夹管理": starts the favourites plug-in Favkeeper.dll from the program
// folder.
//
// The contract for the plug-in: Favkeeper.dll exports "_CreatForm", C calling
// convention, taking one pointer, the program's application window handle
// (an HWND, the owner for the plug-in's windows), its answer unused. It shows
// a top-level window of class "TUrlForm" captioned "收藏夹管理", by which the
// program knows it is open. The library stays loaded until the command runs
// again with that window closed, and otherwise until the process ends.

#include <memory>
#include <string>

#include "common/platform/Libraries.h"
#include "tallyra/browsertools/FavouritesView.h"
#include "tallyra/core/MessageView.h"

namespace tallyra::browsertools {

struct FavouritesPorts {
  Libraries& libraries;
  FavouritesView& desktop;
  core::MessageView& messages;
  std::string pluginPath;  // the full path of Favkeeper.dll
  void* applicationWindow;
};

class FavouritesManager {
 public:
  explicit FavouritesManager(FavouritesPorts ports) : ports_(std::move(ports)) {}
  ~FavouritesManager();
  FavouritesManager(const FavouritesManager&) = delete;
  FavouritesManager& operator=(const FavouritesManager&) = delete;

  void Open();

 private:
  FavouritesPorts ports_;
  std::unique_ptr<LoadedLibrary> plugin_;
};

}  // namespace tallyra::browsertools
