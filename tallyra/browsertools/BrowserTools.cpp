/*
 * Builds each browser tool from the platform ports and the main window's logic, then binds the
 * window's commands to them. The bound lambdas capture `this`, `addresses` and `history` by
 * reference, so all three must outlive the bindings. Guard notices come in through ReceiveNotice,
 * and the guard's registration is handed out through Guard.
 */
#include "tallyra/browsertools/BrowserTools.h"

#include <string>

#include "common/Names.h"

namespace tallyra::browsertools {

using core::Action;

// Members are initialised in their declaration order, which this list follows. Each plug-in and
// list-file path is the program folder joined with a file name from common/Names.h.
BrowserTools::BrowserTools(BrowserToolsPorts ports, core::MainWindowLogic& logic,
                           core::MessageView& messages, core::DialogView& dialogs,
                           VisitedAddressList& addresses, BrowsingHistoryWindow& history)
    : repairs_(ports.registry, messages),
      receiver_(ports.codec, logic.Settings(), logic.Labels(), addresses),
      switches_({ports.files, logic.Store(), logic.Checks(), logic.Actions(), messages}),
      closer_(ports.processes, messages),
      guard_(ports.libraries, ports.files, ports.registry, logic.Events(),
             logic.Store().ProgramFolder() + std::string(names::kPagewardenDll)),
      favourites_({ports.libraries, ports.favourites, messages,
                   logic.Store().ProgramFolder() + std::string(names::kFavkeeperDll),
                   ports.applicationWindow}),
      saver_(ports.files, ports.codec, dialogs, messages),
      historyViewer_({addresses, ports.files, ports.codec, ports.clipboard, ports.shell},
                     logic.Store().ProgramFolder() + std::string(names::kUrlFile)) {
  core::ActionRouter& actions = logic.Actions();
  // Every guard switch gets its own binding that passes its action on, so one GuardSwitchCommands
  // serves them all.
  for (Action guardSwitch : core::kGuardSwitchActions)
    actions.Bind(guardSwitch, [this, guardSwitch] { switches_.Toggle(guardSwitch); });
  actions.Bind(Action::CloseBrowsers, [this] { closer_.CloseAll(); });
  actions.Bind(Action::ViewBrowsingHistory, [this, &history] { history.Run(historyViewer_); });
  actions.Bind(Action::OpenFavoritesManager, [this] { favourites_.Open(); });
  // Oldest first, as the list holds them.
  actions.Bind(Action::SaveBrowsingHistory, [this, &addresses] {
    saver_.SaveLines(addresses.Entries(), "IE访问记录未能保存到");
  });
  actions.Bind(Action::RestoreStartPage, [this] { repairs_.RestoreStartPage(); });
  actions.Bind(Action::RestoreContextMenu, [this] { repairs_.RestoreContextMenu(); });
  actions.Bind(Action::RestoreTitle, [this] { repairs_.RestoreTitle(); });
  actions.Bind(Action::RestoreRightButton, [this] { repairs_.RestoreRightButton(); });
  actions.Bind(Action::ClearVisitedAddresses, [this] { repairs_.ClearTypedAddresses(); });
  // The mark starts clear at every start; it is not read back from the registry.
  actions.Bind(Action::LockRegistry, [this, &checks = logic.Checks()] {
    // The new state is the opposite of the current mark. The mark is set before the registry write
    // and stays changed when SetRegistryLock reports a failure.
    const bool locked = !checks.Checked(Action::LockRegistry);
    checks.Set(Action::LockRegistry, locked);
    repairs_.SetRegistryLock(locked);
  });
}

}  // namespace tallyra::browsertools
