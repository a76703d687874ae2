#pragma once
// The main window's labels whose text the logic sets.

#include <string_view>

namespace tallyra::core {

enum class Label {
  MonthTime,
  MonthBytesIn,
  MonthBytesOut,
  RemainingTime,
  OnlineTime,
  InSpeed,
  OutSpeed,
  BlockedAds,
  BlockedUrls,
  HostName,
  LinkState,
  IpAddress,
  AdapterDescription,
  AdapterAddress,
};

class LabelView {
 public:
  virtual ~LabelView() = default;
  virtual void SetLabel(Label label, std::string_view text) = 0;
};

}  // namespace tallyra::core
