#pragma once
// Driving and reading the window of a Ledgerly.exe under test from the
// test's own process.

#include <windows.h>

#include <filesystem>
#include <string>

#include "tests/win32/ledgerly/LedgerlyProcess.h"

namespace tallyra::ledgerly::win32 {

// A whole file's bytes; empty when it cannot be read.
std::string Bytes(const std::filesystem::path& path);

// Chooses `command` (one that asks for a file to write), picks the save
// dialog's filter `filter` (1-based; 0 leaves the first) and names `file`
// in it; returns once the dialog is gone.
void SaveThroughDialog(const LedgerlyProcess& viewer, HWND window, int command,
                       const std::filesystem::path& file, int filter = 0);

// A part of the status bar of another process (SB_SIMPLEID: its simple
// text); its text is copied into memory lent in that process.
std::string StatusPartText(DWORD process, HWND status, int part);

// The text of a list view's cell in another process.
std::string ListCellText(DWORD process, HWND list, int row, int subItem);

}  // namespace tallyra::ledgerly::win32
