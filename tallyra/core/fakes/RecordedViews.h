/*
 * Builds the MainWindowViews that a test hands to the main-window logic. Nine roles bind to the
 * one RecordingView; the window, event log and pop-ups bind to the RecordingWindow; the session
 * view is passed through as given.
 */
#pragma once
// The main-window logic's views, every one a recording fake on one shared log.

#include "tallyra/core/MainWindowLogic.h"
#include "tallyra/core/fakes/RecordingView.h"
#include "tallyra/core/fakes/RecordingWindow.h"

namespace tallyra::core::fakes {

inline MainWindowViews RecordedViews(RecordingView& view, RecordingWindow& window,
                                     SessionView& session) {
  // Field order here follows MainWindowViews, as designated initialisers require.
  return MainWindowViews{.labels = view,
                         .meter = view,
                         .history = view,
                         .commands = view,
                         .messages = view,
                         .warnings = view,
                         .tray = view,
                         .skin = view,
                         .dialogs = view,
                         .window = window,
                         .eventLog = window,
                         .popups = window,
                         .session = session};
}

}  // namespace tallyra::core::fakes
