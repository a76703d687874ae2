#pragma once

#include <ras.h>
#include <windows.h>

#include <vector>

#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::detector::dialup::win32 {

// Routes the system's dial notifications to the callback of their dial by
// the callback id carried in the dial parameters. A notification whose
// callback was removed is dropped.
class RasDialCallbacks {
 public:
  // The ids registered by one phonebook; removed when it goes.
  class Owner {
   public:
    Owner() = default;
    ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ULONG_PTR Add(RasDialCallback callback);

   private:
    std::vector<ULONG_PTR> ids_;
  };

  // The RasDialFunc2 handed to RasDial.
  static DWORD WINAPI Notify(ULONG_PTR id, DWORD subEntry, HRASCONN connection, UINT message,
                             RASCONNSTATE state, DWORD error, DWORD extendedError);
};

}  // namespace tallyra::detector::dialup::win32
