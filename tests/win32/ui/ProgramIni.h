#pragma once
// Tallyra.ini of a test's program folder, read and written as the program does.

#include <string>

#include "common/IniFile.h"
#include "common/win32/AnsiCodec.h"
#include "common/win32/Wide.h"
#include "common/win32/Win32FileSystem.h"

namespace tallyra::e2e {

class ProgramIni {
 public:
  explicit ProgramIni(const std::wstring& folder)
      : ini_(IniPorts{files_, locks_, codec_}, tallyra::win32::FromWide(folder) + "\\Tallyra.ini") {
  }
  ProgramIni(const ProgramIni&) = delete;
  ProgramIni& operator=(const ProgramIni&) = delete;

  IniFile* operator->() { return &ini_; }

 private:
  tallyra::win32::Win32FileSystem files_;
  tallyra::win32::Win32Locks locks_;
  tallyra::win32::AnsiCodec codec_;
  IniFile ini_;
};

}  // namespace tallyra::e2e
