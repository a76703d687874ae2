// Tallyra.exe: one instance per desktop, living in the notification area.
#include <windows.h>

#include <commctrl.h>

#include <exception>

#include "common/Names.h"
#include "common/win32/AnsiCodec.h"
#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32Clipboard.h"
#include "common/win32/Win32Clock.h"
#include "common/win32/Win32FileSystem.h"
#include "common/win32/Win32InternetConnection.h"
#include "common/win32/Win32Libraries.h"
#include "common/win32/Win32ProcessControl.h"
#include "common/win32/Win32ProgramStarter.h"
#include "common/win32/Win32Registry.h"
#include "common/win32/Win32Shell.h"
#include "common/win32/Win32UiThread.h"
#include "tallyra/browsertools/BrowserTools.h"
#include "tallyra/browsertools/GuardAddInRelay.h"
#include "tallyra/browsertools/win32/BrowsingHistoryDialog.h"
#include "tallyra/browsertools/win32/Win32FavouritesView.h"
#include "tallyra/core/RecordsWriter.h"
#include "tallyra/core/win32/RecstashLibrary.h"
#include "tallyra/detector/dialup/win32/Win32DialupEntriesFactory.h"
#include "tallyra/detector/win32/Win32IpHelper.h"
#include "tallyra/detector/win32/Win32NameResolver.h"
#include "tallyra/detector/win32/WinsockSession.h"
#include "tallyra/dialpanel/DialPanel.h"
#include "tallyra/dialpanel/DialupEntriesControl.h"
#include "tallyra/dialpanel/win32/DialPanelWindows.h"
#include "tallyra/netviews/win32/NetworkViews.h"
#include "tallyra/options/LogicLink.h"
#include "tallyra/options/OptionsCommandRelay.h"
#include "tallyra/options/OptionsPresenter.h"
#include "tallyra/options/OptionsStore.h"
#include "tallyra/options/win32/OptionsDialog.h"
#include "tallyra/skins/SkinCommandsRelay.h"
#include "tallyra/skins/SkinSwitcher.h"
#include "tallyra/skins/win32/Win32BuiltInSkin.h"
#include "tallyra/skins/win32/Win32SkinFilePicker.h"
#include "tallyra/skins/win32/Win32SkinPainter.h"
#include "tallyra/tasks/MainWindowParts.h"
#include "tallyra/tasks/TaskPlan.h"
#include "tallyra/tasks/TaskRunner.h"
#include "tallyra/tasks/win32/CountdownWindow.h"
#include "tallyra/tasks/win32/TaskPlanPage.h"
#include "tallyra/tasks/win32/Win32PowerControl.h"
#include "tallyra/timesync/ClockSyncPart.h"
#include "tallyra/timesync/UiThreadTimer.h"
#include "tallyra/timesync/win32/Win32ClockSetter.h"
#include "tallyra/timesync/win32/Win32UdpSocket.h"
#include "tallyra/ui/Program.h"
#include "tallyra/ui/win32/ApplicationWindow.h"
#include "tallyra/ui/win32/Commands.h"
#include "tallyra/ui/win32/MainWindow.h"
#include "tallyra/ui/win32/SingleInstance.h"
#include "tallyra/ui/win32/StandardError.h"
#include "tallyra/ui/win32/Win32ProcessExit.h"
#include "tallyra/update/UpdateCommand.h"
#include "tallyra/update/win32/UpdateDialog.h"
#include "tallyra/update/win32/Win32HttpClient.h"

namespace {

using namespace tallyra;

// This is the running executable's path; the store library and the data folder are looked for in
// its folder.
std::string ProgramPath() { return win32::FromWide(win32::ModulePath()); }

// Page index of the task plan. It selects the page host in Run and the page that PageRefresh
// reacts to.
constexpr int kTaskPlanPage = 4;

// The task plan page sets its pickers to now when it comes up; the other
// pages list nothing of their own.
class PageRefresh final : public core::PageContents {
 public:
  explicit PageRefresh(tasks::TaskPlan& taskPlan) : taskPlan_(taskPlan) {}
  // Called with a page's index before that page comes up; only the task plan page has anything to
  // refresh.
  void RefreshBeforeShown(int index) override {
    if (index == kTaskPlanPage) taskPlan_.OnPageShown();
  }

 private:
  tasks::TaskPlan& taskPlan_;
};

// A confirmed shutdown ends the program by its stop command, once the task
// handler has returned.
class PostedStop final : public tasks::ProgramQuit {
 public:
  explicit PostedStop(HWND window) : window_(window) {}
  void QuitSoon() override {
    // The stop is posted rather than run here, so it arrives after the caller has returned. It
    // comes as a WM_COMMAND with lParam 0, which HandleMessage passes to Execute and
    // ActionOfCommand.
    PostMessageW(window_, WM_COMMAND, ui::win32::CommandId(core::Action::StopProgram), 0);
  }

 private:
  HWND window_;
};

// GetMessageW returns 0 for WM_QUIT and -1 on failure, and both end the loop. After WM_QUIT the
// result is its wParam, which is 0 when TerminateApplication posted it.
int RunMessageLoop(HWND window, HACCEL accelerators) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Shortcut keys are translated for the main window only. A translated key has already been
    // dispatched as a WM_COMMAND and goes no further.
    if (TranslateAcceleratorW(window, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int Run(HINSTANCE instance) {
  // Built first, because its window owns the main window and is also handed to the browser tools.
  ui::win32::ApplicationWindow application(instance);
  auto instanceLock = ui::win32::ClaimSingleInstance();
  // A second instance shows the error box with no owner and returns 0 before anything else is
  // built.
  if (!instanceLock) {
    MessageBoxW(nullptr, win32::ToWide("Tallyra已经运行！").c_str(),
                win32::ToWide(names::kTitle).c_str(), MB_OK | MB_ICONERROR);
    return 0;
  }
  // The bar, list view, standard and tab control classes must be registered before MainWindow
  // creates its toolbar, status bar and pages.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES |
                                                     ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  application.SetTitle(names::kTitle);

  // Locals are destroyed in reverse order, so each object declared here outlives the later objects
  // that keep references to it.
  win32::Win32Clock clock;
  win32::Win32RegionalSettings regional;
  win32::Win32FileSystem files;
  win32::Win32Locks locks;
  win32::AnsiCodec codec;
  win32::Win32Registry registry;
  win32::Win32Shell shell;
  win32::Win32ProgramStarter programs;
  win32::Win32InternetConnection internet;
  detector::win32::WinsockSession winsock;
  win32::Win32UiThread uiThread;
  detector::win32::Win32IpHelper ipHelper;
  detector::win32::Win32NameResolver resolver;
  const std::string programPath = ProgramPath();
  // The store library and the pending-records file are both found under the executable's folder.
  const std::string programFolder = core::SettingsStore::FolderOf(programPath);
  core::win32::RecstashLibrary store(programFolder + std::string(names::kRecstashDll), codec);
  core::PendingRecords pendingRecords(files, programFolder + std::string(names::kDataFolder) +
                                                 "\\" + std::string(names::kPendingRecordsFile));
  core::RecordsWriter records(store, pendingRecords, uiThread);
  ui::win32::Win32ProcessExit processExit;
  browsertools::GuardAddInRelay guardAddIn;
  browsertools::VisitedAddressList visitedAddresses;
  timesync::win32::Win32UdpSocket syncSocket(uiThread);
  timesync::win32::Win32ClockSetter clockSetter;
  timesync::UiThreadTimer syncTimer(uiThread);
  timesync::ClockSyncPart clockSync(syncSocket, clockSetter, syncTimer, clock, regional);
  // Outlives the window: it lets go of the window's controls as they go.
  skins::win32::Win32SkinPainter skinPainter;
  skins::win32::Win32BuiltInSkin builtInSkin;
  skins::SkinCommandsRelay skinCommands;
  options::OptionsCommandRelay optionsCommand;
  // Its constructor builds the frame, tooltip control, toolbar, status bar, pages and tray icon,
  // so the pages exist for the task page and network views below. Messages that arrive before
  // Start get the default handling.
  ui::win32::MainWindow window(instance, application.Handle(), uiThread);
  skins::win32::Win32SkinFilePicker skinPicker(window.Handle());
  update::win32::Win32HttpClient updateClient(uiThread);
  update::win32::UpdateDialog updateDialog(
      window.Handle(), window.Font(),
      {updateClient, codec, shell, update::UpdateFileAddress(update::win32::TestUpdateServer())});
  update::UpdateCommand updateCheck(window.Dialogs(), updateDialog);
  // The task page is sized to the client area of a page host that the window has already created.
  HWND taskPageHost = window.Page(kTaskPlanPage);
  RECT taskPageArea{};
  GetClientRect(taskPageHost, &taskPageArea);
  tasks::win32::TaskPlanPage taskPage(taskPageHost, taskPageArea, window.Font());
  tasks::DetectorAlarmControl taskAlarms;
  tasks::TaskPlan taskPlan(taskPage, window.Dialogs(), taskAlarms, clock);
  // The page is built before the plan that needs it and is then bound back to it. The dial panel
  // and the options dialog below follow the same two steps.
  taskPage.Bind(taskPlan);
  PageRefresh pageRefresh(taskPlan);
  netviews::win32::NetworkViews networkViews(
      {window.Handle(), window.Dialogs(), clock, pageRefresh});
  // Before the skins, which take the pages' controls as they are then.
  window.AttachNetworkViews(networkViews);
  dialpanel::DialupEntriesControl dialControl;
  dialpanel::win32::DialPanelWindows dialWindows({window.Handle(), window.Dialogs(), window});
  dialpanel::DialPanel dialPanel(dialControl, dialWindows);
  dialWindows.Bind(dialPanel);
  window.AttachDialPanel(dialWindows);
  // The network views' Connections() fills two of the planned parts.
  ui::Program program(
      ui::ProgramPorts{{clock, regional, files, locks, codec, registry, shell},
                       programs,
                       internet,
                       records,
                       uiThread,
                       ipHelper,
                       resolver,
                       detector::dialup::win32::MakeWin32DialupEntriesFactory(uiThread),
                       processExit,
                       programPath},
      window.Views(),
      core::PlannedParts{taskPlan, visitedAddresses, networkViews.Connections(),
                         networkViews.Connections(), dialPanel, guardAddIn, clockSync,
                         networkViews.Pages(), skinCommands, optionsCommand, updateCheck});
  // These parts were built before the program existed, so they can reach its logic and dial panel
  // only now.
  clockSync.Bind(program.Logic());
  program.BindDialPanel(dialControl, dialPanel);
  // The update check asks the detector, at the moment the check runs, whether the machine is
  // online.
  updateCheck.Bind([&program] { return program.Detector().Online(); });
  win32::Win32ProcessControl processes;
  win32::Win32Clipboard clipboard(window.Handle());
  browsertools::win32::BrowsingHistoryDialog historyDialog(window.Handle(), window.Font(), window);
  win32::Win32Libraries libraries;
  browsertools::win32::Win32FavouritesView favouritesView;
  browsertools::BrowserTools browserTools({registry, files, codec, processes, clipboard, shell,
                                           libraries, favouritesView, application.Handle()},
                                          program.Logic(), window.Dialogs(), window.Dialogs(),
                                          visitedAddresses, historyDialog);
  // The relay was handed to the program above; it can reach the guard only now that the browser
  // tools exist.
  guardAddIn.Connect(browserTools.Guard());
  // The handler's answer becomes the WM_COPYDATA result returned to the sender.
  window.ReceiveCopyData([&browserTools](std::uintptr_t tag, std::string_view bytes) {
    return browserTools.ReceiveNotice(tag, bytes);
  });
  skins::SkinSwitcher skins(
      skins::SkinSwitcherPorts{program.Logic().Store(), files, codec, builtInSkin},
      skins::SkinSwitcherViews{skinPainter, skinPicker, program.Logic().Events(),
                               window.Dialogs()});
  skinCommands.Connect(skins);
  options::OptionsStore optionsStore(
      {program.Logic().Store(), clock, regional, files, codec, registry, programPath});
  options::LogicLink optionsLink(program.Logic());
  // The font is passed as a call rather than a handle, so it can follow the window's current font.
  options::win32::OptionsDialog optionsDialog(window.Handle(), [&window] { return window.Font(); });
  options::OptionsPresenter optionsPresenter(optionsStore, optionsLink, optionsDialog);
  optionsDialog.Bind(optionsPresenter);
  optionsCommand.Connect(optionsPresenter);
  // This comes after the network views and the dial panel have taken their places on the pages.
  window.SetSkins(skins, skinPainter);
  taskAlarms.Bind(program.Detector());
  const auto power = tasks::win32::MakePowerControl();
  tasks::DetectorHangUp hangUp(program.Detector());
  // The countdown prompt acts through the power control, the detector's hang-up and this posted
  // stop.
  PostedStop stop(window.Handle());
  tasks::win32::Win32CountdownPrompt countdown(window.Handle(), window.Font(),
                                               {*power, hangUp, stop});
  tasks::MainWindowOutcomes outcomes(window.Dialogs(), program.Logic());
  tasks::TaskRunner taskRunner(taskPlan, {clock, regional, taskAlarms, outcomes, countdown});
  program.SetTaskAlarmHandler([&taskRunner] { taskRunner.OnAlarm(); });
  networkViews.Bind(program.DetectorPort(), program.Logic().Labels());
  networkViews.OnAutoRefreshShown([&actions = program.Logic().Actions()](auto checked) {
    netviews::ShowAutoRefreshChecks(actions, checked);
  });
  // Start stores the logic, so from here on HandleMessage passes messages to it; Start also runs
  // the creation sequence.
  window.Start(program.Logic(), program);
  // Sampling starts only after the window has started. It stops once the loop ends, while every
  // object above still exists.
  program.StartSampling();
  int exitCode = RunMessageLoop(window.Handle(), window.Accelerators());
  program.StopSampling();
  return exitCode;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Anything thrown while building or running, such as a failed frame creation, is shown in a box,
  // and the program ends with 0.
  try {
    return Run(instance);
  } catch (const std::exception& error) {
    ui::win32::ShowStandardException(error);
  } catch (...) {
    ui::win32::ShowUnknownException();
  }
  return 0;
}
