/*
 * Runs one sampling cycle on the sampling thread: the mode's rule decides a verdict and its link
 * texts are applied. A changed verdict is handed to the UI thread, then traffic, the connection
 * list and the alarm are updated. Caches kept between cycles (interface and adapter tables, the
 * adapter schedule, TCP rows, alarm progress) belong to this object; whatever the UI reads goes
 * through DetectorState.
 */
#include "tallyra/detector/SamplingCycle.h"

#include <algorithm>

#include "tallyra/detector/AdapterRules.h"
#include "tallyra/detector/DialupRule.h"
#include "tallyra/detector/HostAddress.h"
#include "tallyra/detector/TcpConnectionRow.h"

namespace tallyra::detector {

SamplingCycle::SamplingCycle(SamplingPorts ports)
    : ports_(std::move(ports)), state_(ports_.state) {}

bool SamplingCycle::Run(std::stop_token stop) {
  // Read once, so every step of this cycle follows the same rule even if the mode changes
  // meanwhile.
  const DetectionMode mode = state_.Mode();
  // One read of the interface table serves the LAN rule and the traffic.
  interfacesRead_ =
      (mode == DetectionMode::Lan || state_.TrafficSampling()) && ReadInterfaces(mode);
  Verdict verdict = Decide(mode);
  if (verdict.update.adapterIndex) traffic_.Follow(*verdict.update.adapterIndex);
  state_.ApplyLink(verdict.update);
  if (verdict.online != state_.Online() && !ReportChange(verdict.online, stop)) return false;
  if (stop.stop_requested()) return false;
  if (state_.TrafficSampling()) SampleTraffic();
  if (state_.ConnectionListing()) RebuildConnections();
  return CheckAlarm(stop);
}

bool SamplingCycle::ReadInterfaces(DetectionMode mode) {
  const std::uint32_t followed = traffic_.AdapterIndex();
  const bool tableDue = mode == DetectionMode::Lan && AdaptersDueBySchedule();
  // Example: online in LAN mode following index 7, last cycle's table read and adapters not due:
  // only row 7 is read and copied over its cached place.
  if (state_.Online() && followed != 0 && interfacesRead_ && !tableDue) {
    auto listed = std::find_if(interfaces_.begin(), interfaces_.end(),
                               [&](const InterfaceCounters& row) { return row.index == followed; });
    InterfaceCounters row;
    // A row missing from the cached table, a failed read or a down interface falls through to the
    // full table, so the LAN rule sees the change.
    if (listed != interfaces_.end() && ports_.ipHelper.ReadInterface(followed, row) && row.up) {
      *listed = row;
      return true;
    }
  }
  return ports_.ipHelper.ReadInterfaces(interfaces_);
}

Verdict SamplingCycle::Decide(DetectionMode mode) {
  switch (mode) {
    case DetectionMode::Lan:
      return LanRule(ReadAdaptersWhenDue() ? &adapters_ : nullptr);
    case DetectionMode::Dialup:
      return DialupRule(ports_.entries.get(), state_.Link().connectedEntryName);
    case DetectionMode::Proxy:
    case DetectionMode::NameLookup:
      break;
  }
  Verdict verdict;
  // Online when the probe host resolves at all, even to an empty list.
  verdict.online = ports_.resolver.Lookup(kProbeHost).has_value();
  return verdict;
}

bool SamplingCycle::ReadAdaptersWhenDue() {
  std::vector<std::pair<std::uint32_t, bool>> states;
  if (interfacesRead_) {
    states.reserve(interfaces_.size());
    for (const InterfaceCounters& row : interfaces_) states.emplace_back(row.index, row.up);
  }
  // Due on the first call, after a failed read, without an interface table, when any interface's
  // index or up state changed, or by schedule.
  const bool due = !adaptersRead_ || !interfacesRead_ || states != adaptersInterfaces_ ||
                   AdaptersDueBySchedule();
  ++cyclesSinceAdapters_;
  if (!due) return true;
  adaptersRead_ = ports_.ipHelper.ReadAdapters(adapters_);
  adaptersInterfaces_.swap(states);
  cyclesSinceAdapters_ = 0;
  return adaptersRead_;
}

bool SamplingCycle::AdaptersDueBySchedule() const {
  const int rereadCycles =
      state_.Online() ? kOnlineAdapterRereadCycles : kOfflineAdapterRereadCycles;
  // Example offline: after a read the counter is 0; three cycles later it is 3, and 3 + 1 >= 4
  // makes the fourth cycle reread.
  return cyclesSinceAdapters_ + 1 >= rereadCycles;
}

bool SamplingCycle::ReportChange(bool online, std::stop_token stop) {
  const DetectionMode mode = state_.Mode();
  // Stored before the hand-off, so the UI handlers already see the new verdict.
  const bool previous = state_.ExchangeOnline(online);
  if (online && mode != DetectionMode::Lan) FollowAdapterOfAddress(mode);
  const bool delivered = HandOff([&] { ReportOnUiThread(online); }, stop);
  // The UI was never told: the next sampling thread reports the change again.
  if (!delivered) state_.SetOnline(previous);
  return delivered;
}

void SamplingCycle::ReportOnUiThread(bool online) {
  if (ports_.onlineObserver) {
    RefreshHostAddress(ports_.resolver, state_);
    ports_.onlineObserver->OnlineChanged(online);
  }
  const int entryIndex = ports_.entries ? ports_.entries->ConnectedEntryIndex() : -1;
  if (online) {
    ports_.observer.Connected(entryIndex);
    return;
  }
  LinkUpdate offline;
  offline.ipAddress = "0.0.0.0";
  state_.ApplyLink(offline);
  ports_.observer.Disconnected(entryIndex);
}

void SamplingCycle::FollowAdapterOfAddress(DetectionMode mode) {
  // The name-lookup rule knows no address of its own, and the last
  // disconnect left "0.0.0.0": the host's address may have changed while
  // offline.
  if (mode == DetectionMode::Proxy || mode == DetectionMode::NameLookup) {
    RefreshHostAddress(ports_.resolver, state_);
  }
  // Forces the LAN rule's next check to read again, since adapters_ is replaced here outside its
  // schedule and interface snapshot.
  adaptersRead_ = false;  // read outside the LAN rule's schedule
  if (!ports_.ipHelper.ReadAdapters(adapters_)) return;
  LinkUpdate match = MatchAdapter(adapters_, state_.Link().ipAddress, mode);
  if (match.adapterIndex) traffic_.Follow(*match.adapterIndex);
  state_.ApplyLink(match);
}

bool SamplingCycle::HandOff(const std::function<void()>& call, std::stop_token stop) {
  auto event = [this, &call] {
    struct Mark {
      bool* inEvent;
      explicit Mark(bool* flag) : inEvent(flag) {
        // The flag is cleared by the destructor, so it is reset even when the handler throws.
        if (inEvent) *inEvent = true;
      }
      ~Mark() {
        if (inEvent) *inEvent = false;
      }
    } mark(ports_.inEvent);
    call();
  };
  try {
    return ports_.ui.Invoke(event, stop);
  } catch (...) {
    return true;  // the handler ran and failed on its own; sampling goes on
  }
}

void SamplingCycle::SampleTraffic() {
  // Sampling may have been switched on by the connect just reported.
  if (!interfacesRead_) interfacesRead_ = ports_.ipHelper.ReadInterfaces(interfaces_);
  if (!interfacesRead_) return;
  state_.UpdateTraffic([this](TrafficTotals& totals) { traffic_.Sample(interfaces_, totals); });
}

void SamplingCycle::RebuildConnections() {
  std::vector<TcpConnectionRow> list;
  // On a failed read the list is empty, so the shown connections are cleared.
  if (ports_.ipHelper.ReadTcpTable(tcpRows_)) BuildConnectionList(tcpRows_, list);
  state_.SwapConnections(list);
}

bool SamplingCycle::CheckAlarm(std::stop_token stop) {
  const ArmedAlarm alarm = state_.Alarm();
  // A new arming drops the progress of the old one, so no sample counts toward it.
  if (alarm.arming != arming_) {
    arming_ = alarm.arming;
    alarm_ = {};
  }
  if (alarm.kind == AlarmKind::None || !ports_.alarmCheck) return true;
  // The check returns true when the alarm is met; only then is AlarmMet handed off.
  if (!ports_.alarmCheck(state_, alarm, alarm_)) return true;
  return HandOff([this] { ports_.observer.AlarmMet(); }, stop);
}

}  // namespace tallyra::detector
