/*
 * Declares the Win32 implementation of FavouritesView for the favourites command.
 */
#pragma once

#include "tallyra/browsertools/FavouritesView.h"

namespace tallyra::browsertools::win32 {

class Win32FavouritesView : public FavouritesView {
 public:
  bool ManagerOpen() const override;
  void ShowBusy(bool busy) override;
};

}  // namespace tallyra::browsertools::win32
