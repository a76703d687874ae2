/*
 * Starts the viewer through the shared launcher and keeps its process handle and id. It inspects
 * the viewer from outside: it finds the visible main window, locates the grid, status bar and
 * gauge by class, and reads memory counters. The destructor posts WM_CLOSE and terminates the
 * process if it outlives the wait.
 */
#include "tests/win32/bench/ViewerProcess.h"

#include <commctrl.h>
#include <psapi.h>

#include <string>
#include <utility>

#include "tests/win32/ui/TallyraProcess.h"

namespace tallyra::bench {
namespace {

// How long the destructor waits after WM_CLOSE before terminating.
constexpr DWORD kCloseMs = 10000;

// The grid is the owner-data list; the column list is not.
BOOL CALLBACK FindControls(HWND child, LPARAM param) {
  auto* windows = reinterpret_cast<ViewerWindows*>(param);
  const std::wstring className = e2e::ClassOf(child);
  // LVS_OWNERDATA separates the grid from the other list view; a later match of a class overwrites
  // an earlier one.
  if (className == WC_LISTVIEWW && (GetWindowLongPtrW(child, GWL_STYLE) & LVS_OWNERDATA))
    windows->grid = child;
  else if (className == STATUSCLASSNAMEW)
    windows->status = child;
  else if (className == PROGRESS_CLASSW)
    windows->gauge = child;
  // TRUE keeps the enumeration going over every descendant.
  return TRUE;
}

}  // namespace

ViewerProcess::ViewerProcess(const std::filesystem::path& folder, const std::wstring& argument) {
  e2e::StartedProgram started = e2e::StartProgram(folder / L"Ledgerly.exe", argument, folder);
  process_ = std::move(started.process);
  id_ = started.id;
}

ViewerProcess::~ViewerProcess() {
  // A viewer that never started or already exited needs no closing.
  if (!Running()) return;
  if (auto windows = ShownWindows()) PostMessageW(windows->main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.get(), kCloseMs) == WAIT_TIMEOUT) {
    TerminateProcess(process_.get(), 1);
    // Waiting again means the process has ended before the destructor returns.
    WaitForSingleObject(process_.get(), INFINITE);
  }
}

bool ViewerProcess::Running() const {
  // With a zero timeout, WAIT_TIMEOUT means the process is still alive.
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<ViewerWindows> ViewerProcess::ShownWindows() const {
  HWND main =
      e2e::FindTopWindow(id_, L"TMainFrm", [](HWND window) { return IsWindowVisible(window); });
  if (!main) return std::nullopt;
  ViewerWindows windows{main};
  EnumChildWindows(main, FindControls, reinterpret_cast<LPARAM>(&windows));
  // The gauge is optional; without both grid and status bar the window does not yet count as
  // shown.
  if (!windows.grid || !windows.status) return std::nullopt;
  return windows;
}

std::optional<Memory> ViewerProcess::ReadMemory() const {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process_.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters))
    return std::nullopt;
  // Both are the commit charge on Windows; Wine fills only PagefileUsage for
  // another process (its resident anonymous memory and swap).
  return Memory{counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage,
                counters.WorkingSetSize};
}

}  // namespace tallyra::bench
