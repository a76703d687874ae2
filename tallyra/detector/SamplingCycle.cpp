#include "tallyra/detector/SamplingCycle.h"

#include <algorithm>

#include "tallyra/detector/AdapterRules.h"
#include "tallyra/detector/DialupRule.h"
#include "tallyra/detector/SamplingThread.h"
#include "tallyra/detector/TcpConnectionRow.h"

namespace tallyra::detector {

SamplingCycle::SamplingCycle(NetworkDetector& detector, SamplingThread* thread,
                             AlarmCheck alarmCheck)
    : detector_(detector), thread_(thread), alarmCheck_(std::move(alarmCheck)) {}

bool SamplingCycle::Run(std::stop_token stop) {
  const DetectionMode mode = detector_.mode_;
  // One read of the interface table serves the LAN rule and the traffic.
  interfacesRead_ =
      (mode == DetectionMode::Lan || detector_.trafficSampling_) && ReadInterfaces(mode);
  Verdict verdict = Decide(mode);
  if (verdict.update.adapterIndex) traffic_.Follow(*verdict.update.adapterIndex);
  detector_.ApplyLink(verdict.update);
  if (verdict.online != detector_.online_ && !ReportChange(verdict.online, stop)) return false;
  if (stop.stop_requested()) return false;
  if (detector_.trafficSampling_) SampleTraffic();
  if (detector_.connectionListing_) RebuildConnections();
  return CheckAlarm(stop);
}

bool SamplingCycle::ReadInterfaces(DetectionMode mode) {
  const std::uint32_t followed = traffic_.AdapterIndex();
  const bool tableDue = mode == DetectionMode::Lan && AdaptersDueBySchedule();
  if (detector_.online_ && followed != 0 && interfacesRead_ && !tableDue) {
    auto listed = std::find_if(interfaces_.begin(), interfaces_.end(),
                               [&](const InterfaceCounters& row) { return row.index == followed; });
    InterfaceCounters row;
    if (listed != interfaces_.end() && detector_.ipHelper_.ReadInterface(followed, row) && row.up) {
      *listed = row;
      return true;
    }
  }
  return detector_.ipHelper_.ReadInterfaces(interfaces_);
}

Verdict SamplingCycle::Decide(DetectionMode mode) {
  switch (mode) {
    case DetectionMode::Lan:
      return LanRule(ReadAdaptersWhenDue() ? &adapters_ : nullptr);
    case DetectionMode::Dialup:
      return DialupRule(detector_.dialupEntries_.get(), detector_.ConnectedEntryName());
    case DetectionMode::Proxy:
    case DetectionMode::NameLookup:
      break;
  }
  Verdict verdict;
  verdict.online = detector_.resolver_.Lookup(kProbeHost).has_value();
  return verdict;
}

bool SamplingCycle::ReadAdaptersWhenDue() {
  std::vector<std::pair<std::uint32_t, bool>> states;
  if (interfacesRead_) {
    states.reserve(interfaces_.size());
    for (const InterfaceCounters& row : interfaces_) states.emplace_back(row.index, row.up);
  }
  const bool due = !adaptersRead_ || !interfacesRead_ || states != adaptersInterfaces_ ||
                   AdaptersDueBySchedule();
  ++cyclesSinceAdapters_;
  if (!due) return true;
  adaptersRead_ = detector_.ipHelper_.ReadAdapters(adapters_);
  adaptersInterfaces_.swap(states);
  cyclesSinceAdapters_ = 0;
  return adaptersRead_;
}

bool SamplingCycle::AdaptersDueBySchedule() const {
  const int rereadCycles =
      detector_.online_ ? kOnlineAdapterRereadCycles : kOfflineAdapterRereadCycles;
  return cyclesSinceAdapters_ + 1 >= rereadCycles;
}

bool SamplingCycle::ReportChange(bool online, std::stop_token stop) {
  const DetectionMode mode = detector_.mode_;
  const bool previous = detector_.online_.exchange(online);
  if (online && mode != DetectionMode::Lan) FollowAdapterOfAddress(mode);
  const bool delivered = HandOff(
      [&] {
        detector_.NotifyOnlineChanged();
        if (online) {
          if (detector_.onConnected) {
            detector_.onConnected(thread_, detector_.ConnectedEntryIndex());
          }
        } else if (detector_.onDisconnected) {
          LinkUpdate offline;
          offline.ipAddress = "0.0.0.0";
          detector_.ApplyLink(offline);
          detector_.onDisconnected(thread_, detector_.ConnectedEntryIndex());
        }
      },
      stop);
  // The UI was never told: the next sampling thread reports the change again.
  if (!delivered) detector_.online_ = previous;
  return delivered;
}

void SamplingCycle::FollowAdapterOfAddress(DetectionMode mode) {
  // The name-lookup rule knows no address of its own, and the last
  // disconnect left "0.0.0.0": the host's address may have changed while
  // offline.
  if (mode == DetectionMode::Proxy || mode == DetectionMode::NameLookup) {
    detector_.RefreshHostAddress();
  }
  adaptersRead_ = false;  // read outside the LAN rule's schedule
  if (!detector_.ipHelper_.ReadAdapters(adapters_)) return;
  LinkUpdate match = MatchAdapter(adapters_, detector_.IpAddress(), mode);
  if (match.adapterIndex) traffic_.Follow(*match.adapterIndex);
  detector_.ApplyLink(match);
}

bool SamplingCycle::HandOff(const std::function<void()>& call, std::stop_token stop) {
  auto event = [this, &call] {
    struct Mark {
      SamplingThread* thread;
      explicit Mark(SamplingThread* t) : thread(t) {
        if (thread) thread->inEvent_ = true;
      }
      ~Mark() {
        if (thread) thread->inEvent_ = false;
      }
    } mark(thread_);
    call();
  };
  try {
    return detector_.ui_.Invoke(event, stop);
  } catch (...) {
    return true;  // the handler ran and failed on its own; sampling goes on
  }
}

void SamplingCycle::SampleTraffic() {
  // Sampling may have been switched on by the connect just reported.
  if (!interfacesRead_) interfacesRead_ = detector_.ipHelper_.ReadInterfaces(interfaces_);
  if (!interfacesRead_) return;
  std::lock_guard lock(detector_.stateMutex_);
  traffic_.Sample(interfaces_, detector_.trafficTotals_);
}

void SamplingCycle::RebuildConnections() {
  std::vector<TcpConnectionRow> list;
  if (detector_.ipHelper_.ReadTcpTable(tcpRows_)) BuildConnectionList(tcpRows_, list);
  std::lock_guard lock(detector_.stateMutex_);
  detector_.connections_.swap(list);
}

bool SamplingCycle::CheckAlarm(std::stop_token stop) {
  const ArmedAlarm alarm = detector_.Alarm();
  if (alarm.arming != arming_) {
    arming_ = alarm.arming;
    alarm_ = {};
  }
  if (alarm.kind == AlarmKind::None || !alarmCheck_) return true;
  if (!alarmCheck_(detector_, alarm, alarm_)) return true;
  return HandOff(
      [this] {
        if (detector_.onAlarm) detector_.onAlarm(thread_);
      },
      stop);
}

}  // namespace tallyra::detector
