/*
 * Owns the network pages' logic, their Windows controls and the system tables they read, and wires
 * them together. The constructor connects each control's callbacks to its logic, and Bind supplies
 * the detector once the main window's logic exists. The Create methods build the controls on the
 * window's pages. Until Bind is called, OnMeterTick and CopyAddress do nothing.
 */
#include "tallyra/netviews/win32/NetworkViews.h"

namespace tallyra::netviews::win32 {

// These initializers rely on member declaration order: processControl_, processPanel_ and
// connections_ are declared, and so built, before processes_ and pages_ that take them.
NetworkViews::NetworkViews(NetworkViewsPorts ports)
    : clock_(ports.clock),
      clipboard_(ports.owner),
      processes_(processControl_, processPanel_, ports.messages),
      pages_(connections_, processes_, ports.otherPages),
      messages_(ports.messages) {
  connectionPanel_.onSelectionChanged = [this](std::optional<std::size_t> index) {
    connections_.OnSelectionChanged(index);
  };
  connectionPanel_.onTimer = [this] { connections_.OnAutoRefreshTick(); };
  processPanel_.onSelectionChanged = [this](std::optional<std::size_t> index) {
    processes_.OnSelectionChanged(index);
  };
  processPanel_.onRefresh = [this] { processes_.Refresh(); };
  processPanel_.onTerminate = [this] { processes_.TerminateSelected(); };
  copyButton_.onClick = [this] { CopyAddress(); };
}

void NetworkViews::Bind(const core::DetectorPort& detector, core::LabelBoard& labels) {
  detector_ = &detector;
  // Calling Bind again replaces the copy command with one built on the new detector and labels.
  copyAddress_ = std::make_unique<CopyAddressCommand>(detector, labels, clipboard_, messages_);
}

void NetworkViews::CreateConnectionList(HWND page, RECT area, HFONT font) {
  connectionPanel_.Create(page, area, font);
}

void NetworkViews::CreateSpeedGraph(HWND page, RECT area, HFONT font) {
  graph_.Create(page, area, font);
}

void NetworkViews::CreateProcessList(HWND page, RECT area, HFONT font) {
  processPanel_.Create(page, area, font);
}

void NetworkViews::CreateCopyAddressButton(HWND page, RECT area, HFONT font) {
  copyButton_.Create(page, area, font);
}

void NetworkViews::SetCopyAddressButtonVisible(bool visible) {
  // Before CreateCopyAddressButton there is no window, and the call does nothing.
  if (copyButton_.Handle()) ShowWindow(copyButton_.Handle(), visible ? SW_SHOW : SW_HIDE);
}

void NetworkViews::OnMeterTick() {
  if (!detector_) return;
  // Samples are collected even before the graph exists, so it has a history when it is created.
  history_.AddSample(clock_.TickCount(), detector_->Traffic());
  if (graph_.Handle()) graph_.Show(history_);
}

void NetworkViews::CopyAddress() {
  if (copyAddress_) copyAddress_->Run();
}

}  // namespace tallyra::netviews::win32
