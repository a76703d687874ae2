#include "tallyra/browsertools/FavouritesManager.h"

#include "common/Names.h"

namespace tallyra::browsertools {

using core::MessageButtons;
using core::MessageType;

FavouritesManager::~FavouritesManager() {
  // Its windows may still be open, and are destroyed with the application
  // window after this; their code must stay mapped until the process ends.
  if (plugin_) plugin_->KeepUntilProcessEnd();
}

void FavouritesManager::Open() {
  if (ports_.desktop.ManagerOpen()) {
    ports_.messages.ShowMessage(MessageType::Warning, MessageButtons::Ok, "收藏夹管理已打开！");
    return;
  }
  ports_.desktop.ShowBusy(true);
  plugin_.reset();
  LibraryLoad load = ports_.libraries.Load(ports_.pluginPath);
  plugin_ = std::move(load.library);
  if (!plugin_) {
    ports_.desktop.ShowBusy(false);
    ports_.messages.ShowMessage(MessageType::Warning, MessageButtons::Ok, "文件丢失，请重新安装。");
    return;
  }
  // Without the export the plug-in is not one; there is nothing to show.
  static_cast<void>(
      plugin_->CallWithPointer(names::kFavkeeperEntry.data(), ports_.applicationWindow));
  ports_.desktop.ShowBusy(false);
}

}  // namespace tallyra::browsertools
