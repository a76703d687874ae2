// The handlers of the live actions. An action that is live in the action
// table has its handler bound here or by the component that carries it out.
#include "tallyra/core/MainWindowLogic.h"

namespace tallyra::core {

// Called once, from the end of the constructor, when every member the lambdas reach through this
// is built. Handlers that capture this call into members of this object; the rest hold references
// taken from views and planned.
void MainWindowLogic::BindActions(MainWindowViews views, PlannedParts planned) {
  // One handler per page index, from 0 to kPageCount - 1. page is captured by value, so the
  // handler bound to PageAction(2) always calls ShowPage(2).
  for (int page = 0; page < kPageCount; ++page)
    actions_.Bind(PageAction(page), [this, page] { trayCommands_.ShowPage(page); });
  actions_.Bind(Action::ShowMainWindow, [&window = views.window] { window.ShowMainWindow(); });
  // Exit goes through the window life's exit command, while StopProgram runs its exit sequence
  // directly.
  actions_.Bind(Action::Exit, [this] { life_.ExitCommand(); });
  actions_.Bind(Action::StopProgram, [this] { life_.RunExitSequence(); });

  // The three toggles go to the tray commands, which were built with the check marks and
  // notifications.
  actions_.Bind(Action::AlwaysOnTop, [this] { trayCommands_.ToggleAlwaysOnTop(); });
  actions_.Bind(Action::HideTrayIcon, [this] { trayCommands_.ToggleTrayIconHidden(); });
  actions_.Bind(Action::SilencePopups, [this] { trayCommands_.TogglePopupsSilenced(); });

  actions_.Bind(Action::ViewToday, [this] { viewer_.ViewToday(); });
  actions_.Bind(Action::ViewThisMonth, [this] { viewer_.ViewThisMonth(); });
  actions_.Bind(Action::ViewThisYear, [this] { viewer_.ViewThisYear(); });
  actions_.Bind(Action::ViewAll, [this] { viewer_.ViewAll(); });

  // Named once, so each lambda below captures the component itself by reference rather than the
  // planned parts.
  ConnectionListCommands& connections = planned.connectionCommands;
  actions_.Bind(Action::RefreshConnections, [&connections] { connections.Refresh(); });
  // The three auto-refresh actions differ only in the AutoRefresh value handed to
  // ChooseAutoRefresh.
  actions_.Bind(Action::AutoRefreshEverySecond,
                [&connections] { connections.ChooseAutoRefresh(AutoRefresh::EverySecond); });
  actions_.Bind(Action::AutoRefreshEveryThreeSeconds,
                [&connections] { connections.ChooseAutoRefresh(AutoRefresh::EveryThreeSeconds); });
  actions_.Bind(Action::AutoRefreshEveryFiveSeconds,
                [&connections] { connections.ChooseAutoRefresh(AutoRefresh::EveryFiveSeconds); });

  DialEntryPanel& dial = planned.dialEntries;
  // Every dial-up entry command is carried out by the dial-up panel itself.
  actions_.Bind(Action::Connect, [&dial] { dial.Connect(); });
  actions_.Bind(Action::Disconnect, [&dial] { dial.Disconnect(); });
  actions_.Bind(Action::AddDialEntry, [&dial] { dial.AddEntry(); });
  actions_.Bind(Action::EditDialEntry, [&dial] { dial.EditEntry(); });
  actions_.Bind(Action::ViewDialEntry, [&dial] { dial.ViewEntry(); });
  actions_.Bind(Action::RefreshDialEntry, [&dial] { dial.RefreshEntry(); });
  actions_.Bind(Action::RefreshDialEntries, [&dial] { dial.RefreshEntries(); });

  actions_.Bind(Action::SyncTime, [&clock = planned.clockSync] { clock.SyncNow(); });
  actions_.Bind(Action::RestartSessionCount, [this] { session_.RestartSessionCount(); });

  actions_.Bind(Action::LoadSkin, [&skins = planned.skins] { skins.LoadSkinFile(); });
  actions_.Bind(Action::ClearSkin, [&skins = planned.skins] { skins.ClearSkin(); });
  actions_.Bind(Action::LoadBuiltInSkin, [&skins = planned.skins] { skins.LoadBuiltInSkin(); });
  actions_.Bind(Action::SaveEventLog, [this] { logSaver_.Save(); });

  actions_.Bind(Action::Options, [&options = planned.options] { options.ShowOptions(); });
  // About needs no component; it goes straight to the dialogs view.
  actions_.Bind(Action::About, [&dialogs = views.dialogs] { dialogs.ShowAboutBox(); });
  actions_.Bind(Action::CheckForUpdate,
                [&update = planned.updateCheck] { update.CheckForUpdate(); });
  actions_.Bind(Action::Help, [this] { web_.OpenHelp(); });
  actions_.Bind(Action::VisitHomePage, [this] { web_.OpenHomePage(); });
  actions_.Bind(Action::MailSupport, [this] { web_.MailSupport(); });
}

}  // namespace tallyra::core
