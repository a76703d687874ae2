/*
 * Answers the favourites command's desktop questions with Win32 calls: a window search by class
 * and caption, and the system wait or arrow cursor.
 */
#include "tallyra/browsertools/win32/Win32FavouritesView.h"

#include <windows.h>

#include "common/Names.h"
#include "common/win32/Wide.h"

namespace tallyra::browsertools::win32 {

using tallyra::win32::ToWide;

bool Win32FavouritesView::ManagerOpen() const {
  return FindWindowW(ToWide(names::kFavouritesWindowClass).c_str(),
                     ToWide(names::kFavouritesCaption).c_str()) != nullptr;
}

void Win32FavouritesView::ShowBusy(bool busy) {
  SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

}  // namespace tallyra::browsertools::win32
