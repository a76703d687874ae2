#include "tallyra/core/MainWindowLogic.h"

#include "common/Names.h"

namespace tallyra::core {

MainWindowLogic::MainWindowLogic(MainWindowPorts ports, MainWindowViews views,
                                 SessionPorts sessionPorts, PlannedParts planned,
                                 ProcessExit& processExit)
    : ports_(std::move(ports)),
      store_(SettingsPorts{ports_.files, ports_.locks, ports_.codec, ports_.registry, ports_.shell,
                           ports_.programPath}),
      eventLog_(ports_.clock, ports_.regional, views.eventLog),
      logSaver_(eventLog_, ports_.files, ports_.codec, views.view, views.view),
      web_(ports_.shell, eventLog_),
      labels_(views.view),
      actions_(views.view),
      checks_(actions_),
      notifications_(views.popups, views.view),
      faults_(notifications_, eventLog_),
      trayCommands_(views.window, views.view, checks_, notifications_, planned.pages),
      viewer_(sessionPorts.programs, store_.ProgramFolder() + std::string(names::kLedgerlyExe),
              views.view),
      history_(store_, views.view, faults_),
      month_(BillingMonthPorts{ports_.clock, ports_.regional, store_}, views.view, labels_,
             history_, eventLog_, faults_),
      session_(SessionMeterPorts{ports_.clock, ports_.detector, sessionPorts.records,
                                 sessionPorts.internet, store_},
               SessionMeterViews{views.view, views.view, views.window, views.session},
               SessionMeterParts{month_, labels_, notifications_, eventLog_, faults_, planned.guard,
                                 planned.clockSync, settings_}),
      loader_(store_, ports_.detector,
              SettingsLoaderViews{views.view, actions_, views.view, views.view},
              SettingsTargets{settings_, month_, session_, trayCommands_, checks_, notifications_,
                              eventLog_, labels_}),
      life_(views.window, views.view, ports_.detector, planned, processExit,
            WindowLifeParts{eventLog_, labels_, store_, loader_, history_, month_, notifications_,
                            trayCommands_, session_}) {
  BindActions(views, planned);
}

}  // namespace tallyra::core
