#pragma once
// The viewer window: menus, query bar, query panel, grid and status bar,
// forwarding every user action to the portable Viewer.

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "common/platform/Clock.h"
#include "ledgerly/Viewer.h"

namespace ledgerly::win32 {

struct MainFrmHandles;

struct MainFrmPorts {
  const tallyra::Clock& clock;
  const tallyra::RegionalSettings& regional;
  tallyra::FileSystem& files;
  tallyra::LockProvider& locks;
  const tallyra::TextCodec& codec;
  // Ends the process with exit code 0; a test records it instead.
  std::function<void()> terminate;
};

class TMainFrm : public ViewerWindow {
 public:
  TMainFrm(MainFrmPorts ports, std::string programFolder);
  ~TMainFrm() override;
  TMainFrm(const TMainFrm&) = delete;
  TMainFrm& operator=(const TMainFrm&) = delete;

  // Creates the window; false when start-up ended the program.
  bool Create();
  // Shows the window and runs start-up; false when start-up ended the program.
  bool Show(int showCommand, const std::string& argument);
  HWND Handle() const { return window_; }
  // The window's keyboard shortcuts; true when the message was one.
  bool PreTranslate(MSG& message);
  Viewer& Logic() { return viewer_; }

  // ViewerWindow
  void ShowError(const std::string& message) override;
  void Terminate() override;
  void SetTitle(const std::string& title) override;
  void SetQueryEnabled(bool enabled) override;
  void SetGauge(int percent) override;
  void ProcessMessages() override;
  void SetTotals(const TotalsTexts& totals) override;
  void ShowResult(RecordResult* result) override;
  void PressViewButton(View view) override;
  void SetDates(tallyra::LocalDateTime begin, tallyra::LocalDateTime end) override;
  CustomFilter Filter() const override;
  void SetColumns(const ColumnVisibility& visible) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void CreateQueryBar();
  void CreateQueryPanel();
  void CreateGridAndStatus();
  void Layout();
  void LayoutPanel();
  void FitColumns();
  void OnCommand(int id);
  LRESULT OnNotify(NMHDR* header);
  void FillCell(NMLVDISPINFOW& info);
  void SetStatusText(int part, const std::string& text);
  void Close();
  void CloseIfAsked();
  void Export();

  MainFrmPorts ports_;
  Viewer viewer_;
  HWND window_ = nullptr;
  std::unique_ptr<MainFrmHandles> controls_;
  RecordResult* result_ = nullptr;
  ColumnVisibility columns_{};
  std::string shortDate_;
  bool fillingList_ = false;
  bool panelClosed_ = false;
  bool panelRolledUp_ = false;
  bool closeAsked_ = false;
};

}  // namespace ledgerly::win32
