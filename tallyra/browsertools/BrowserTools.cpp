#include "tallyra/browsertools/BrowserTools.h"

namespace tallyra::browsertools {

using core::Action;

BrowserTools::BrowserTools(Registry& registry, const TextCodec& codec, core::MainWindowLogic& logic,
                           core::MessageView& messages, VisitedAddressList& addresses)
    : repairs_(registry, messages), receiver_(codec, logic.Settings(), logic.Labels(), addresses) {
  core::ActionRouter& actions = logic.Actions();
  actions.Bind(Action::RestoreStartPage, [this] { repairs_.RestoreStartPage(); });
  actions.Bind(Action::RestoreContextMenu, [this] { repairs_.RestoreContextMenu(); });
  actions.Bind(Action::RestoreTitle, [this] { repairs_.RestoreTitle(); });
  actions.Bind(Action::RestoreRightButton, [this] { repairs_.RestoreRightButton(); });
  actions.Bind(Action::ClearVisitedAddresses, [this] { repairs_.ClearTypedAddresses(); });
  // The mark starts clear at every start; it is not read back from the registry.
  actions.Bind(Action::LockRegistry, [this, &checks = logic.Checks()] {
    const bool locked = !checks.Checked(Action::LockRegistry);
    checks.Set(Action::LockRegistry, locked);
    repairs_.SetRegistryLock(locked);
  });
}

}  // namespace tallyra::browsertools
