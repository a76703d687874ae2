#include "tallyra/detector/NetworkDetector.h"

#include <algorithm>
#include <string_view>

#include "tallyra/detector/AdapterRules.h"
#include "tallyra/detector/SamplingThread.h"

namespace tallyra::detector {
namespace {

constexpr std::size_t kHostNameBuffer = 255;
constexpr std::size_t kLookupNameBuffer = 64;

bool IsLoopback(std::string_view address) { return address.starts_with("127."); }

}  // namespace

NetworkDetector::NetworkDetector(NetworkDetectorPorts ports)
    : ui_(ports.ui),
      ipHelper_(ports.ipHelper),
      resolver_(ports.resolver),
      dialupFactory_(std::move(ports.dialupFactory)) {
  RefreshHostAddress();
  ipHelperLoaded_ = ipHelper_.Loaded();
}

NetworkDetector::~NetworkDetector() {
  if (samplingThread_) samplingThread_->RequestStop();
  for (auto& thread : stoppingThreads_) thread->RequestStop();
  samplingThread_.reset();
  stoppingThreads_.clear();
  dialupEntries_.reset();
}

void NetworkDetector::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (!enabled) {
    StopThread();
    if (dialupEntries_) dialupEntries_->SetPolling(false);
    enabled_ = false;
    return;
  }
  if (!ipHelperLoaded_) throw NetworkDetectorError(kIpHelperNotLoaded);
  JoinFinishedThreads();
  dialupEntries_.reset();
  if (dialupFactory_) {
    DialupEntryEvents events;
    events.onEntryStateChanged = [this](DialupEntryList& sender, int index, int state,
                                        std::uint32_t error) {
      if (onEntryStateChanged) onEntryStateChanged(sender, index, state, error);
    };
    events.onEntryListChanged = [this](DialupEntryList& sender) {
      if (onEntryListChanged) onEntryListChanged(sender);
    };
    dialupEntries_ = dialupFactory_(std::move(events));
  }
  if (dialupEntries_) {
    dialupEntries_->SetPollingPeriod(samplingPeriod_);
    dialupEntries_->SetPolling(true);
  }
  samplingThread_ = std::make_unique<SamplingThread>(*this, samplingPeriod_, alarmCheck_);
  enabled_ = true;
}

void NetworkDetector::ForgetVerdict() {
  if (!enabled_) online_ = false;
}

void NetworkDetector::StopThread() {
  if (!samplingThread_) return;
  samplingThread_->RequestStop();
  // Joining a thread whose event is running on this very stack would never
  // return; it ends as soon as the event does.
  if (samplingThread_->InEvent()) stoppingThreads_.push_back(std::move(samplingThread_));
  samplingThread_.reset();
  JoinFinishedThreads();
}

void NetworkDetector::JoinFinishedThreads() {
  std::erase_if(stoppingThreads_, [](const auto& thread) { return !thread->InEvent(); });
}

void NetworkDetector::SetMode(DetectionMode mode) { mode_ = mode; }

void NetworkDetector::SetSamplingPeriod(std::uint16_t ms) {
  if (ms == samplingPeriod_) return;
  samplingPeriod_ = ms;
  if (!enabled_) return;
  samplingThread_->SetPeriod(ms);
  if (dialupEntries_) dialupEntries_->SetPollingPeriod(ms);
}

void NetworkDetector::SetTrafficSampling(bool on) { trafficSampling_ = on; }
void NetworkDetector::SetConnectionListing(bool on) { connectionListing_ = on; }
void NetworkDetector::ArmTimeAlarm(std::optional<LocalDateTime> moment) {
  std::lock_guard lock(stateMutex_);
  alarm_ = {AlarmKind::Time, moment, {}, alarm_.arming + 1};
}

void NetworkDetector::ArmTrafficAlarm(const TrafficCondition& condition) {
  std::lock_guard lock(stateMutex_);
  alarm_ = {AlarmKind::Traffic, std::nullopt, condition, alarm_.arming + 1};
}

void NetworkDetector::DisarmAlarm() {
  std::lock_guard lock(stateMutex_);
  alarm_ = {AlarmKind::None, std::nullopt, {}, alarm_.arming + 1};
}

void NetworkDetector::EndAlarm(std::uint32_t arming) {
  std::lock_guard lock(stateMutex_);
  if (alarm_.arming == arming) alarm_ = {AlarmKind::None, std::nullopt, {}, arming + 1};
}

void NetworkDetector::SetAlarmCheck(AlarmCheck check) { alarmCheck_ = std::move(check); }

ArmedAlarm NetworkDetector::Alarm() const {
  std::lock_guard lock(stateMutex_);
  return alarm_;
}

LinkInfo NetworkDetector::Link() const {
  std::lock_guard lock(stateMutex_);
  return link_;
}

void NetworkDetector::ApplyLink(const LinkUpdate& update) {
  std::lock_guard lock(stateMutex_);
  update.ApplyTo(link_);
}

std::string NetworkDetector::AdapterDescription() const { return Link().adapterDescription; }
std::string NetworkDetector::AdapterPhysicalAddress() const {
  return Link().adapterPhysicalAddress;
}
std::string NetworkDetector::ConnectedEntryName() const { return Link().connectedEntryName; }
std::string NetworkDetector::IpAddress() const { return Link().ipAddress; }

TrafficTotals NetworkDetector::Traffic() const {
  std::lock_guard lock(stateMutex_);
  return trafficTotals_;
}

std::vector<TcpConnectionRow> NetworkDetector::OpenConnections() const {
  std::lock_guard lock(stateMutex_);
  return connections_;
}

int NetworkDetector::ConnectedEntryIndex() const {
  return dialupEntries_ ? dialupEntries_->ConnectedEntryIndex() : -1;
}

std::string NetworkDetector::HostName() {
  return resolver_.HostName(kHostNameBuffer).value_or(std::string());
}

bool NetworkDetector::RefreshHostAddress() {
  auto name = resolver_.HostName(kLookupNameBuffer);
  if (!name) return false;
  auto addresses = resolver_.Lookup(*name);
  if (!addresses) return false;
  std::string address = addresses->empty() ? std::string() : addresses->back();
  std::lock_guard lock(stateMutex_);
  hostAddresses_ = std::move(*addresses);
  // The system answers its own name from the hosts file, with the loopback
  // address, while it knows no route (Wine does so for a moment after a
  // route change); that never replaces the address a rule found on the link.
  if (IsLoopback(address) && HasAddress(link_.ipAddress) && !IsLoopback(link_.ipAddress)) {
    return false;
  }
  link_.ipAddress = address;
  return HasAddress(address);
}

void NetworkDetector::NotifyOnlineChanged() {
  if (!onOnlineChanged) return;
  RefreshHostAddress();
  onOnlineChanged(*this);
}

}  // namespace tallyra::detector
