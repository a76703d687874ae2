#pragma once
// The connection list, the process list, the speed graph and the copy-IP
// command, built once with the main window: their logic, the system's
// tables they read and the controls the window places on its pages.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "common/platform/Clock.h"
#include "common/win32/Win32Clipboard.h"
#include "common/win32/Win32ProcessControl.h"
#include "tallyra/core/DetectorPort.h"
#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/MessageView.h"
#include "tallyra/netviews/ConnectionList.h"
#include "tallyra/netviews/CopyAddressCommand.h"
#include "tallyra/netviews/NetworkPages.h"
#include "tallyra/netviews/ProcessList.h"
#include "tallyra/netviews/SpeedHistory.h"
#include "tallyra/netviews/win32/ConnectionPanel.h"
#include "tallyra/netviews/win32/CopyAddressButton.h"
#include "tallyra/netviews/win32/ProcessPanel.h"
#include "tallyra/netviews/win32/SpeedGraph.h"
#include "tallyra/netviews/win32/Win32ConnectionTables.h"

namespace tallyra::netviews::win32 {

struct NetworkViewsPorts {
  HWND owner;  // the main window: parent of message boxes, owner of the clipboard
  core::MessageView& messages;
  const Clock& clock;
  core::PageContents& otherPages;  // what the pages without a list refresh
};

class NetworkViews {
 public:
  explicit NetworkViews(NetworkViewsPorts ports);

  // Once the main window's logic exists: where the copy command and the
  // graph read the detector's address and totals.
  void Bind(const core::DetectorPort& detector, core::LabelBoard& labels);

  void CreateConnectionList(HWND page, RECT area, HFONT font);
  void CreateSpeedGraph(HWND page, RECT area, HFONT font);
  void CreateProcessList(HWND page, RECT area, HFONT font);
  void CreateCopyAddressButton(HWND page, RECT area, HFONT font);
  void SetCopyAddressButtonVisible(bool visible);

  core::PageContents& Pages() { return pages_; }
  ConnectionList& Connections() { return connections_; }
  ProcessList& Processes() { return processes_; }
  // The menu's check marks of the three automatic refresh commands.
  void OnAutoRefreshShown(std::function<void(std::optional<AutoRefresh>)> show) {
    connectionPanel_.onAutoRefreshShown = std::move(show);
  }

  // The metering tick: the graph takes the detector's totals as they are.
  void OnMeterTick();
  void CopyAddress();

  // The controls, for tests that drive the window.
  HWND ConnectionListControl() const { return connectionPanel_.List(); }
  HWND ProcessListControl() const { return processPanel_.List(); }
  HWND GraphWindow() const { return graph_.Handle(); }
  HWND CopyAddressButtonWindow() const { return copyButton_.Button(); }

 private:
  const Clock& clock_;
  Win32ConnectionTables tables_;
  tallyra::win32::Win32ProcessControl processControl_;
  tallyra::win32::Win32Clipboard clipboard_;
  ConnectionPanel connectionPanel_;
  ProcessPanel processPanel_;
  SpeedGraph graph_;
  CopyAddressButton copyButton_;
  ConnectionList connections_{tables_, connectionPanel_, connectionPanel_};
  ProcessList processes_;
  NetworkPages pages_;
  SpeedHistory history_;
  const core::DetectorPort* detector_ = nullptr;
  core::MessageView& messages_;
  std::unique_ptr<CopyAddressCommand> copyAddress_;
};

}  // namespace tallyra::netviews::win32
