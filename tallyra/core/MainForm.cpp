/*
 * Builds the main-window logic and wires its components together. The settings store is built
 * first, from the system ports and the program path. Later members then receive the store or its
 * program folder, the event log, the labels and the pop-ups.
 */
#include "tallyra/core/MainForm.h"

#include "common/Names.h"

namespace tallyra::core {

// Members initialize in declaration order, which this list follows. store_ reads ports_ rather
// than the moved-from ports argument. settings_ is default-built and handed to session_ before
// LoadSettings fills it.
MainForm::MainForm(MainFormPorts ports, MainFormViews views, SessionPorts sessionPorts,
                   PlannedParts parts, ProcessExit& processExit)
    : ports_(std::move(ports)),
      view_(views.view),
      window_(views.window),
      parts_(parts),
      processExit_(processExit),
      store_(SettingsPorts{ports_.files, ports_.locks, ports_.codec, ports_.registry, ports_.shell,
                           ports_.programPath}),
      eventLog_(ports_.clock, ports_.regional, views.eventLog),
      labels_(views.view),
      checks_(views.view),
      notifications_(views.popups, views.view),
      trayCommands_(views.window, views.view, checks_, notifications_, parts.pages),
      viewer_(sessionPorts.programs, store_.ProgramFolder() + std::string(names::kLedgerlyExe)),
      history_(store_, views.view, eventLog_),
      month_(BillingMonthPorts{ports_.clock, ports_.regional, store_}, views.view, labels_,
             history_, eventLog_),
      session_(SessionMeterPorts{ports_.clock, ports_.detector, sessionPorts.store,
                                 sessionPorts.internet, store_},
               SessionMeterViews{views.view, views.view, views.window, views.session},
               SessionMeterParts{month_, labels_, notifications_, eventLog_, parts.guard,
                                 parts.clockSync, settings_}) {}

}  // namespace tallyra::core
