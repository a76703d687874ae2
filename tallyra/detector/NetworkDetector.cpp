/*
 * Connects the detector's settings to the sampling thread that does the observing. Enabling builds
 * fresh dial-up entries and a SamplingThread over the shared DetectorState. Disabling stops the
 * thread, parking it in stoppingThreads_ while its event runs on the UI thread. Most settings and
 * readers go through DetectorState, which the thread reads each cycle.
 */
#include "tallyra/detector/NetworkDetector.h"

#include <algorithm>

#include "tallyra/detector/HostAddress.h"
#include "tallyra/detector/SamplingThread.h"

namespace tallyra::detector {
namespace {

constexpr std::size_t kHostNameBuffer = 255;

}  // namespace

NetworkDetector::NetworkDetector(NetworkDetectorPorts ports)
    : ui_(ports.ui),
      ipHelper_(ports.ipHelper),
      resolver_(ports.resolver),
      dialupFactory_(std::move(ports.dialupFactory)),
      observer_(ports.observer),
      onlineObserver_(ports.onlineObserver) {
  // Looked up before any thread exists, so no cycle writes the address meanwhile.
  RefreshHostAddress();
  ipHelperLoaded_ = ipHelper_.Loaded();
}

NetworkDetector::~NetworkDetector() {
  // Every thread is asked to stop before any is joined, so none waits on another; dial-up entries
  // go last since the threads' ports refer to them.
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
  // Throws before anything changes, so a failed enabling leaves the detector disabled.
  if (!ipHelperLoaded_) throw NetworkDetectorError(kIpHelperNotLoaded);
  JoinFinishedThreads();
  // Each enabling builds a new entry list from the factory; without a factory the list stays empty
  // and the thread sees none.
  dialupEntries_.reset();
  if (dialupFactory_) dialupEntries_ = dialupFactory_(observer_);
  if (dialupEntries_) {
    dialupEntries_->SetPollingPeriod(samplingPeriod_);
    dialupEntries_->SetPolling(true);
  }
  // inEvent stays null here; the thread points it at its own flag when it starts.
  samplingThread_ =
      std::make_unique<SamplingThread>(SamplingPorts{.state = state_,
                                                     .ipHelper = ipHelper_,
                                                     .resolver = resolver_,
                                                     .ui = ui_,
                                                     .entries = dialupEntries_,
                                                     .observer = observer_,
                                                     .onlineObserver = onlineObserver_,
                                                     .alarmCheck = alarmCheck_,
                                                     .inEvent = nullptr},
                                       samplingPeriod_);
  enabled_ = true;
}

void NetworkDetector::ForgetVerdict() {
  // Only while disabled, when no sampling thread writes the verdict.
  if (!enabled_) state_.SetOnline(false);
}

void NetworkDetector::StopThread() {
  if (!samplingThread_) return;
  samplingThread_->RequestStop();
  // Joining a thread whose event is running on this very stack would never
  // return; it ends as soon as the event does.
  if (samplingThread_->InEvent()) stoppingThreads_.push_back(std::move(samplingThread_));
  // After the move this reset does nothing; otherwise it destroys the thread, which joins it.
  samplingThread_.reset();
  JoinFinishedThreads();
}

void NetworkDetector::JoinFinishedThreads() {
  // Erasing a thread destroys and so joins it; threads still inside their event stay parked.
  std::erase_if(stoppingThreads_, [](const auto& thread) { return !thread->InEvent(); });
}

void NetworkDetector::SetMode(DetectionMode mode) { state_.SetMode(mode); }

void NetworkDetector::SetSamplingPeriod(std::uint16_t ms) {
  if (ms == samplingPeriod_) return;
  samplingPeriod_ = ms;
  // While disabled the period is only stored; the next enabling starts the thread and entries with
  // it.
  if (!enabled_) return;
  samplingThread_->SetPeriod(ms);
  if (dialupEntries_) dialupEntries_->SetPollingPeriod(ms);
}

void NetworkDetector::SetTrafficSampling(bool on) { state_.SetTrafficSampling(on); }
void NetworkDetector::SetConnectionListing(bool on) { state_.SetConnectionListing(on); }
void NetworkDetector::ArmTimeAlarm(std::optional<LocalDateTime> moment) {
  state_.ArmTimeAlarm(moment);
}
void NetworkDetector::ArmTrafficAlarm(const TrafficCondition& condition) {
  state_.ArmTrafficAlarm(condition);
}
void NetworkDetector::DisarmAlarm() { state_.DisarmAlarm(); }
void NetworkDetector::EndAlarm(std::uint32_t arming) { state_.EndAlarm(arming); }
void NetworkDetector::SetAlarmCheck(AlarmCheck check) { alarmCheck_ = std::move(check); }

std::string NetworkDetector::AdapterDescription() const { return state_.Link().adapterDescription; }
std::string NetworkDetector::AdapterPhysicalAddress() const {
  return state_.Link().adapterPhysicalAddress;
}
std::string NetworkDetector::ConnectedEntryName() const { return state_.Link().connectedEntryName; }
std::string NetworkDetector::IpAddress() const { return state_.Link().ipAddress; }
TrafficTotals NetworkDetector::Traffic() const { return state_.Traffic(); }
std::vector<TcpConnectionRow> NetworkDetector::OpenConnections() const {
  return state_.Connections();
}

int NetworkDetector::ConnectedEntryIndex() const {
  return dialupEntries_ ? dialupEntries_->ConnectedEntryIndex() : -1;
}

std::string NetworkDetector::HostName() {
  // An empty string when the name cannot be read.
  return resolver_.HostName(kHostNameBuffer).value_or(std::string());
}

bool NetworkDetector::RefreshHostAddress() {
  // Qualified so it calls the free function, not this member.
  return detector::RefreshHostAddress(resolver_, state_);
}

}  // namespace tallyra::detector
