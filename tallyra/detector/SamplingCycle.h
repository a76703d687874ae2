#pragma once
// One cycle of the sampling thread: verdict, events, traffic, connection
// list and alarm check.

#include <functional>
#include <memory>
#include <stop_token>
#include <utility>
#include <vector>

#include "common/platform/UiThread.h"
#include "tallyra/detector/Alarms.h"
#include "tallyra/detector/DetectorObserver.h"
#include "tallyra/detector/DetectorState.h"
#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/IpHelper.h"
#include "tallyra/detector/LinkInfo.h"
#include "tallyra/detector/NameResolver.h"
#include "tallyra/detector/TrafficCounter.h"

namespace tallyra::detector {

// What a cycle works on: the detector's state and ports, and whom it tells.
struct SamplingPorts {
  DetectorState& state;
  IpHelper& ipHelper;
  NameResolver& resolver;
  UiThread& ui;
  // The detector's current dial-up entries; empty while it has none.
  const std::unique_ptr<DialupEntryList>& entries;
  DetectorObserver& observer;
  OnlineObserver* onlineObserver = nullptr;
  // Runs when an alarm is armed; none: alarms never fire.
  AlarmCheck alarmCheck;
  // Set on the UI thread while one of this cycle's events runs there.
  bool* inEvent = nullptr;
};

class SamplingCycle {
 public:
  explicit SamplingCycle(SamplingPorts ports);
  // False when a stop came during a hand-off to the UI thread.
  bool Run(std::stop_token stop);

  std::uint32_t AdapterIndex() const { return traffic_.AdapterIndex(); }
  const AlarmProgress& Alarm() const { return alarm_; }

 private:
  // Online and following an interface that stays up, a cycle reads that
  // interface alone (the others keep their last rows); the whole table
  // otherwise, and whenever the LAN rule's adapter list is due by schedule.
  bool ReadInterfaces(DetectionMode mode);
  Verdict Decide(DetectionMode mode);
  // The adapter list is far costlier to read than the interface table. It is
  // read again when an interface came, went or changed its state, after a
  // failed read, and otherwise every kOfflineAdapterRereadCycles cycles while
  // offline (an address given to an interface that is already up) and every
  // kOnlineAdapterRereadCycles while online (an address or gateway that
  // changed on an interface that stayed up: rare, and no link was lost).
  bool ReadAdaptersWhenDue();
  bool AdaptersDueBySchedule() const;
  static constexpr int kOfflineAdapterRereadCycles = 4;
  static constexpr int kOnlineAdapterRereadCycles = 20;
  bool ReportChange(bool online, std::stop_token stop);
  // On a connect found by the dial-up or name-lookup rule.
  void FollowAdapterOfAddress(DetectionMode mode);
  // Runs `call` on the UI thread and waits; false when stopped before it ran.
  bool HandOff(const std::function<void()>& call, std::stop_token stop);
  void SampleTraffic();
  void RebuildConnections();
  bool CheckAlarm(std::stop_token stop);

  // On the UI thread, inside the hand-off of a change to `online`.
  void ReportOnUiThread(bool online);

  SamplingPorts ports_;
  DetectorState& state_;
  TrafficCounter traffic_;
  AlarmProgress alarm_;
  std::uint32_t arming_ = 0;  // the arming the progress belongs to
  std::vector<AdapterInfo> adapters_;
  bool adaptersRead_ = false;
  int cyclesSinceAdapters_ = 0;
  // Each interface and whether it was up, when adapters_ was read.
  std::vector<std::pair<std::uint32_t, bool>> adaptersInterfaces_;
  std::vector<InterfaceCounters> interfaces_;
  // Whether this cycle read the interfaces; while the next cycle reads them,
  // whether the last one did.
  bool interfacesRead_ = false;
  std::vector<TcpRow> tcpRows_;
};

}  // namespace tallyra::detector
