#include "tallyra/detector/SamplingCycle.h"

#include "tallyra/detector/AdapterRules.h"
#include "tallyra/detector/DialupRule.h"
#include "tallyra/detector/SamplingThread.h"
#include "tallyra/detector/TcpConnectionRow.h"

namespace tallyra {

SamplingCycle::SamplingCycle(TINetDetector& detector, TConnectionMonitorThread* sender,
                             AlarmCheck alarmCheck)
    : detector_(detector), sender_(sender), alarmCheck_(std::move(alarmCheck)) {}

bool SamplingCycle::Run(std::stop_token stop) {
  const TConnectType mode = detector_.detectMode_;
  Verdict verdict = Decide(mode);
  if (verdict.update.adapterIndex) traffic_.Follow(*verdict.update.adapterIndex);
  detector_.ApplyLink(verdict.update);
  if (verdict.online != detector_.online_ && !ReportChange(verdict.online, stop)) return false;
  if (stop.stop_requested()) return false;
  if (detector_.netMonitor_) SampleTraffic();
  if (detector_.connectionMonitor_) RebuildConnections();
  return CheckAlarm(stop);
}

Verdict SamplingCycle::Decide(TConnectType mode) {
  switch (mode) {
    case TConnectType::ctLan:
      return LanRule(detector_.ipHelper_.ReadAdapters(adapters_) ? &adapters_ : nullptr);
    case TConnectType::ctModem:
      return DialupRule(detector_.control_.get(), detector_.ConnectName());
    case TConnectType::ctProxy:
    case TConnectType::ctNone:
      break;
  }
  Verdict verdict;
  verdict.online = detector_.resolver_.Lookup(kProbeHost).has_value();
  return verdict;
}

bool SamplingCycle::ReportChange(bool online, std::stop_token stop) {
  const TConnectType mode = detector_.detectMode_;
  const bool previous = detector_.online_.exchange(online);
  if (online && mode != TConnectType::ctLan) FollowAdapterOfAddress(mode);
  const bool delivered = HandOff(
      [&] {
        detector_.FixOnlineState();
        if (online) {
          if (detector_.OnConnect) detector_.OnConnect(sender_, detector_.RASIndex());
        } else if (detector_.OnDisconnect) {
          LinkUpdate offline;
          offline.ipAddress = "0.0.0.0";
          detector_.ApplyLink(offline);
          detector_.OnDisconnect(sender_, detector_.RASIndex());
        }
      },
      stop);
  // The UI was never told: the next sampling thread reports the change again.
  if (!delivered) detector_.online_ = previous;
  return delivered;
}

void SamplingCycle::FollowAdapterOfAddress(TConnectType mode) {
  // The name rule knows no address of its own, and the last disconnect left
  // "0.0.0.0": the host's address may have changed while offline.
  if (mode == TConnectType::ctProxy || mode == TConnectType::ctNone) detector_.IsIPPresent();
  if (!detector_.ipHelper_.ReadAdapters(adapters_)) return;
  LinkUpdate match = MatchAdapter(adapters_, detector_.IPAddress(), mode);
  if (match.adapterIndex) traffic_.Follow(*match.adapterIndex);
  detector_.ApplyLink(match);
}

bool SamplingCycle::HandOff(const std::function<void()>& call, std::stop_token stop) {
  auto event = [this, &call] {
    struct Mark {
      TConnectionMonitorThread* thread;
      explicit Mark(TConnectionMonitorThread* t) : thread(t) {
        if (thread) thread->inEvent_ = true;
      }
      ~Mark() {
        if (thread) thread->inEvent_ = false;
      }
    } mark(sender_);
    call();
  };
  try {
    return detector_.ui_.Invoke(event, stop);
  } catch (...) {
    return true;  // the handler ran and failed on its own; sampling goes on
  }
}

void SamplingCycle::SampleTraffic() {
  if (!detector_.ipHelper_.ReadInterfaces(interfaces_)) return;
  std::lock_guard lock(detector_.stateMutex_);
  traffic_.Sample(interfaces_, detector_.statistics_);
}

void SamplingCycle::RebuildConnections() {
  std::vector<TTcpConnStatus> list;
  if (detector_.ipHelper_.ReadTcpTable(tcpRows_)) BuildConnectionList(tcpRows_, list);
  std::lock_guard lock(detector_.stateMutex_);
  detector_.connections_.swap(list);
}

bool SamplingCycle::CheckAlarm(std::stop_token stop) {
  const TOtherMonitorType kind = detector_.otherMonitorType_;
  if (kind == TOtherMonitorType::ctUnknow || !alarmCheck_) return true;
  if (!alarmCheck_(detector_, kind, alarm_)) return true;
  return HandOff(
      [this] {
        if (detector_.OnHint) detector_.OnHint(sender_);
      },
      stop);
}

}  // namespace tallyra
