#include "tallyra/detector/DetectorState.h"

#include <string_view>

#include "tallyra/detector/AdapterRules.h"

namespace tallyra::detector {
namespace {

bool IsLoopback(std::string_view address) { return address.starts_with("127."); }

}  // namespace

LinkInfo DetectorState::Link() const {
  std::lock_guard lock(mutex_);
  return link_;
}

void DetectorState::ApplyLink(const LinkUpdate& update) {
  std::lock_guard lock(mutex_);
  update.ApplyTo(link_);
}

bool DetectorState::AdoptHostAddress(std::vector<std::string> addresses) {
  std::string address = addresses.empty() ? std::string() : addresses.back();
  std::lock_guard lock(mutex_);
  hostAddresses_ = std::move(addresses);
  // The system answers its own name from the hosts file, with the loopback
  // address, while it knows no route (Wine does so for a moment after a
  // route change); that never replaces the address a rule found on the link.
  if (IsLoopback(address) && HasAddress(link_.ipAddress) && !IsLoopback(link_.ipAddress)) {
    return false;
  }
  link_.ipAddress = address;
  return HasAddress(address);
}

TrafficTotals DetectorState::Traffic() const {
  std::lock_guard lock(mutex_);
  return trafficTotals_;
}

void DetectorState::UpdateTraffic(const std::function<void(TrafficTotals&)>& update) {
  std::lock_guard lock(mutex_);
  update(trafficTotals_);
}

std::vector<TcpConnectionRow> DetectorState::Connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

void DetectorState::SwapConnections(std::vector<TcpConnectionRow>& list) {
  std::lock_guard lock(mutex_);
  connections_.swap(list);
}

ArmedAlarm DetectorState::Alarm() const {
  std::lock_guard lock(mutex_);
  return alarm_;
}

void DetectorState::ArmTimeAlarm(std::optional<LocalDateTime> moment) {
  std::lock_guard lock(mutex_);
  alarm_ = {AlarmKind::Time, moment, {}, alarm_.arming + 1};
}

void DetectorState::ArmTrafficAlarm(const TrafficCondition& condition) {
  std::lock_guard lock(mutex_);
  alarm_ = {AlarmKind::Traffic, std::nullopt, condition, alarm_.arming + 1};
}

void DetectorState::DisarmAlarm() {
  std::lock_guard lock(mutex_);
  alarm_ = {AlarmKind::None, std::nullopt, {}, alarm_.arming + 1};
}

void DetectorState::EndAlarm(std::uint32_t arming) {
  std::lock_guard lock(mutex_);
  if (alarm_.arming == arming) alarm_ = {AlarmKind::None, std::nullopt, {}, arming + 1};
}

}  // namespace tallyra::detector
