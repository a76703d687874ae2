#pragma once
// What showing a page refreshes: the network-state page its connection
// list, the process page its process list; other pages go on to `others`.

#include "tallyra/core/PlannedParts.h"
#include "tallyra/netviews/ConnectionList.h"
#include "tallyra/netviews/ProcessList.h"

namespace tallyra::netviews {

inline constexpr int kNetStatePage = 1;
inline constexpr int kProcessListPage = 3;

class NetworkPages final : public core::PageContents {
 public:
  NetworkPages(ConnectionList& connections, ProcessList& processes, core::PageContents& others)
      : connections_(connections), processes_(processes), others_(others) {}

  void RefreshBeforeShown(int index) override {
    if (index == kNetStatePage)
      connections_.Refresh();
    else if (index == kProcessListPage)
      processes_.Refresh();
    else
      others_.RefreshBeforeShown(index);
  }

 private:
  ConnectionList& connections_;
  ProcessList& processes_;
  core::PageContents& others_;
};

}  // namespace tallyra::netviews
