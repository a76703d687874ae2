#pragma once
// What the metering logic shows on the main window, as one window
// implements it. Every call comes on the user-interface thread.

#include "tallyra/core/CommandView.h"
#include "tallyra/core/DialogView.h"
#include "tallyra/core/HistoryView.h"
#include "tallyra/core/LabelView.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/core/MeterView.h"
#include "tallyra/core/SkinView.h"
#include "tallyra/core/TrayView.h"
#include "tallyra/core/WarningView.h"

namespace tallyra::core {

class MainWindowView : public LabelView,
                       public MeterView,
                       public HistoryView,
                       public CommandView,
                       public MessageView,
                       public WarningView,
                       public TrayView,
                       public SkinView,
                       public DialogView {};

}  // namespace tallyra::core
