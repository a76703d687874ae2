/*
 * Builds the whole main-window logic in one constructor. Members are initialized in their
 * declaration order in the header, and each takes references to the ports, views and components
 * built before it. The action handlers are bound last. The ports are moved into ports_ first, so
 * the later members read their fields from ports_ rather than from the moved-from argument.
 */
#include "tallyra/core/MainWindowLogic.h"

#include "common/Names.h"

namespace tallyra::core {

// The viewer's executable path is the program folder from the store followed by a fixed file name.
// settings_ is default-constructed and passed only by reference, to the session meter and the
// loader.
MainWindowLogic::MainWindowLogic(MainWindowPorts ports, MainWindowViews views,
                                 SessionPorts sessionPorts, PlannedParts planned,
                                 ProcessExit& processExit)
    : ports_(std::move(ports)),
      store_(SettingsPorts{ports_.files, ports_.locks, ports_.codec, ports_.registry, ports_.shell,
                           ports_.programPath}),
      eventLog_(ports_.clock, ports_.regional, views.eventLog),
      logSaver_(eventLog_, ports_.files, ports_.codec, views.dialogs, views.messages),
      web_(ports_.shell, eventLog_),
      labels_(views.labels),
      actions_(views.commands),
      checks_(actions_),
      notifications_(views.popups, views.tray),
      faults_(notifications_, eventLog_),
      trayCommands_(views.window, views.tray, checks_, notifications_, planned.pages),
      viewer_(sessionPorts.programs, store_.ProgramFolder() + std::string(names::kLedgerlyExe),
              views.messages),
      history_(store_, views.history, faults_),
      month_(BillingMonthPorts{ports_.clock, ports_.regional, store_}, views.warnings, labels_,
             history_, eventLog_, faults_),
      session_(
          SessionMeterPorts{ports_.clock, ports_.detector, sessionPorts.records,
                            sessionPorts.internet, store_},
          SessionMeterViews{views.meter, actions_, views.messages, views.window, views.session},
          SessionMeterParts{month_, labels_, notifications_, eventLog_, faults_, planned.guard,
                            planned.clockSync, settings_}),
      loader_(store_, ports_.detector,
              SettingsLoaderViews{views.meter, actions_, views.skin, views.tray},
              SettingsTargets{settings_, month_, session_, trayCommands_, checks_, notifications_,
                              eventLog_, labels_}),
      life_(views.window, views.messages, ports_.detector, planned, processExit,
            WindowLifeParts{eventLog_, labels_, store_, loader_, history_, month_, notifications_,
                            trayCommands_, session_}) {
  // Binding comes after every initializer, so no handler can refer to a member that is not yet
  // built.
  BindActions(views, planned);
}

}  // namespace tallyra::core
