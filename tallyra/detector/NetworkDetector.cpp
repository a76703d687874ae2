#include "tallyra/detector/NetworkDetector.h"

#include <algorithm>

#include "tallyra/detector/SamplingThread.h"

namespace tallyra {
namespace {

constexpr std::size_t kHostNameBuffer = 255;
constexpr std::size_t kLookupNameBuffer = 64;
constexpr char kNoAddress[] = "0.0.0.0";

}  // namespace

TINetDetector::TINetDetector(NetDetectorPorts ports)
    : ui_(ports.ui),
      ipHelper_(ports.ipHelper),
      resolver_(ports.resolver),
      dialupFactory_(std::move(ports.dialupFactory)) {
  IsIPPresent();
  ipHelperLoaded_ = ipHelper_.Loaded();
}

TINetDetector::~TINetDetector() {
  if (thread_) thread_->RequestStop();
  for (auto& thread : stopping_) thread->RequestStop();
  thread_.reset();
  stopping_.clear();
  control_.reset();
}

void TINetDetector::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (!enabled) {
    StopThread();
    if (control_) control_->SetMonitorConn(false);
    enabled_ = false;
    return;
  }
  if (!ipHelperLoaded_) throw ENetDetectorError(kIpHelperNotLoaded);
  JoinFinishedThreads();
  control_.reset();
  if (dialupFactory_) {
    DialupEvents events;
    events.onConnecting = [this](DialupEntrySource& sender, int index, int state,
                                 std::uint32_t error) {
      if (OnConnecting) OnConnecting(sender, index, state, error);
    };
    events.onLinkListChange = [this](DialupEntrySource& sender) {
      if (OnLinkListChange) OnLinkListChange(sender);
    };
    control_ = dialupFactory_(std::move(events));
  }
  if (control_) {
    control_->SetRefreshRate(updateRate_);
    control_->SetMonitorConn(true);
  }
  thread_ = std::make_unique<TConnectionMonitorThread>(*this, updateRate_, alarmCheck_);
  enabled_ = true;
}

void TINetDetector::ForgetVerdict() {
  if (!enabled_) online_ = false;
}

void TINetDetector::StopThread() {
  if (!thread_) return;
  thread_->RequestStop();
  // Joining a thread whose event is running on this very stack would never
  // return; it ends as soon as the event does.
  if (thread_->InEvent()) stopping_.push_back(std::move(thread_));
  thread_.reset();
  JoinFinishedThreads();
}

void TINetDetector::JoinFinishedThreads() {
  std::erase_if(stopping_, [](const auto& thread) { return !thread->InEvent(); });
}

void TINetDetector::SetDetectMode(TConnectType mode) { detectMode_ = mode; }

void TINetDetector::SetRefreshRate(std::uint16_t ms) {
  if (ms == updateRate_) return;
  updateRate_ = ms;
  if (!enabled_) return;
  thread_->SetInterval(ms);
  if (control_) control_->SetRefreshRate(ms);
}

void TINetDetector::SetNetMonitor(bool on) { netMonitor_ = on; }
void TINetDetector::SetConnectionMonitor(bool on) { connectionMonitor_ = on; }
void TINetDetector::SetOtherMonitorType(TOtherMonitorType type) { otherMonitorType_ = type; }

void TINetDetector::SetTimeAlarm(const std::string& alarm) {
  std::lock_guard lock(stateMutex_);
  timeAlarm_ = alarm;
}

void TINetDetector::SetNetAlarm(const TNetMonitorInfo& alarm) {
  std::lock_guard lock(stateMutex_);
  netAlarm_ = alarm;
}

void TINetDetector::SetAlarmCheck(AlarmCheck check) { alarmCheck_ = std::move(check); }

std::string TINetDetector::TimeAlarm() const {
  std::lock_guard lock(stateMutex_);
  return timeAlarm_;
}

TNetMonitorInfo TINetDetector::NetAlarm() const {
  std::lock_guard lock(stateMutex_);
  return netAlarm_;
}

LinkInfo TINetDetector::Link() const {
  std::lock_guard lock(stateMutex_);
  return link_;
}

void TINetDetector::ApplyLink(const LinkUpdate& update) {
  std::lock_guard lock(stateMutex_);
  update.ApplyTo(link_);
}

std::string TINetDetector::AdapterDescription() const { return Link().adapterDescription; }
std::string TINetDetector::AdapterAddress() const { return Link().adapterAddress; }
std::string TINetDetector::ConnectName() const { return Link().connectName; }
std::string TINetDetector::IPAddress() const { return Link().ipAddress; }

TStatistics TINetDetector::Statistics() const {
  std::lock_guard lock(stateMutex_);
  return statistics_;
}

std::vector<TTcpConnStatus> TINetDetector::OpenConnections() const {
  std::lock_guard lock(stateMutex_);
  return connections_;
}

int TINetDetector::RASIndex() const { return control_ ? control_->RASIndex() : -1; }

std::string TINetDetector::GetLocalHost() {
  return resolver_.HostName(kHostNameBuffer).value_or(std::string());
}

bool TINetDetector::IsIPPresent() {
  auto name = resolver_.HostName(kLookupNameBuffer);
  if (!name) return false;
  auto addresses = resolver_.Lookup(*name);
  if (!addresses) return false;
  std::string address = addresses->empty() ? std::string() : addresses->back();
  {
    std::lock_guard lock(stateMutex_);
    lastLookup_ = std::move(*addresses);
    link_.ipAddress = address;
  }
  return !address.empty() && address != kNoAddress;
}

void TINetDetector::FixOnlineState() {
  if (!OnChanged) return;
  IsIPPresent();
  OnChanged(*this);
}

}  // namespace tallyra
