#pragma once

#include <ras.h>
#include <raserror.h>
#include <windows.h>

#include <mutex>
#include <string>

#include "common/win32/Handles.h"

namespace tallyra::detector::dialup::win32 {

// The Remote Access functions, looked up by name in rasapi32.dll. A missing
// function raises "Function <name> not found!".
class RasApiLibrary {
  HMODULE rasapi32_;  // first: the lookups below use it

 public:
  RasApiLibrary();

  decltype(&RasEnumEntriesW) EnumEntries;
  decltype(&RasGetEntryDialParamsW) GetEntryDialParams;
  decltype(&RasSetEntryDialParamsW) SetEntryDialParams;
  decltype(&RasDialW) Dial;
  decltype(&RasHangUpW) HangUp;
  decltype(&RasEnumConnectionsW) EnumConnections;
  decltype(&RasGetConnectStatusW) GetConnectStatus;
  decltype(&RasGetProjectionInfoW) GetProjectionInfo;
  decltype(&RasGetErrorStringW) GetErrorString;
  decltype(&RasEditPhonebookEntryW) EditPhonebookEntry;
  decltype(&RasCreatePhonebookEntryW) CreatePhonebookEntry;

  // Bound at first use: from rasapi32.dll, else the plain name from
  // rnaph.dll; the choice holds for the run.
  decltype(&RasGetEntryPropertiesW) GetEntryProperties();

 private:
  std::once_flag propertiesBound_;
  decltype(&RasGetEntryPropertiesW) getEntryProperties_ = nullptr;
  ::tallyra::win32::UniqueLibrary rnaph_;
};

}  // namespace tallyra::detector::dialup::win32
