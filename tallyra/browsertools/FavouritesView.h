#pragma once
// What the favourites command needs of the desktop besides message boxes.

namespace tallyra::browsertools {

class FavouritesView {
 public:
  virtual ~FavouritesView() = default;
  // Whether the plug-in's window is open: a top-level window of class
  // "TUrlForm" captioned "收藏夹管理".
  virtual bool ManagerOpen() const = 0;
  // The hourglass while busy, the arrow after.
  virtual void ShowBusy(bool busy) = 0;
};

}  // namespace tallyra::browsertools
