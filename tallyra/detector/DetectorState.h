#pragma once
// What the detector knows, shared by its sampling thread (the writer) and
// the UI thread (the readers): the settings a cycle follows, the verdict, the
// link texts, the traffic totals, the connection list and the armed alarm.
// Values under the lock are copied or swapped in whole; the lock is never
// held while waiting for the UI thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/LocalDateTime.h"
#include "tallyra/detector/Alarms.h"
#include "tallyra/detector/DetectionMode.h"
#include "tallyra/detector/LinkInfo.h"
#include "tallyra/detector/TcpConnectionRow.h"
#include "tallyra/detector/TrafficTotals.h"

namespace tallyra::detector {

class DetectorState {
 public:
  DetectionMode Mode() const { return mode_; }
  void SetMode(DetectionMode mode) { mode_ = mode; }
  bool TrafficSampling() const { return trafficSampling_; }
  void SetTrafficSampling(bool on) { trafficSampling_ = on; }
  bool ConnectionListing() const { return connectionListing_; }
  void SetConnectionListing(bool on) { connectionListing_ = on; }

  bool Online() const { return online_; }
  // Returns the verdict it replaced.
  bool ExchangeOnline(bool online) { return online_.exchange(online); }
  void SetOnline(bool online) { online_ = online; }

  LinkInfo Link() const;
  void ApplyLink(const LinkUpdate& update);
  // Takes the last of `addresses` (a lookup of the host name) as the IP
  // address, except a loopback address in place of a real one; true when it
  // took a real address.
  bool AdoptHostAddress(std::vector<std::string> addresses);

  TrafficTotals Traffic() const;
  void UpdateTraffic(const std::function<void(TrafficTotals&)>& update);
  std::vector<TcpConnectionRow> Connections() const;
  // Takes `list` whole; `list` gets the previous one.
  void SwapConnections(std::vector<TcpConnectionRow>& list);

  // Each arming is one step: the sampling thread sees the new alarm whole.
  ArmedAlarm Alarm() const;
  void ArmTimeAlarm(std::optional<LocalDateTime> moment);
  void ArmTrafficAlarm(const TrafficCondition& condition);
  void DisarmAlarm();
  // Disarms only while `arming` is still the armed one.
  void EndAlarm(std::uint32_t arming);

 private:
  std::atomic<DetectionMode> mode_{DetectionMode::Lan};
  std::atomic<bool> trafficSampling_{false};
  std::atomic<bool> connectionListing_{false};
  std::atomic<bool> online_{false};

  mutable std::mutex mutex_;
  std::vector<std::string> hostAddresses_;  // the last lookup of the host name
  LinkInfo link_;
  TrafficTotals trafficTotals_;
  std::vector<TcpConnectionRow> connections_;
  ArmedAlarm alarm_;
};

}  // namespace tallyra::detector
