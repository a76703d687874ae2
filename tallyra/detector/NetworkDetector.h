#pragma once
// The network detector: decides whether the computer is online, follows the
// traffic of the interface in use, lists the open TCP connections and owns
// the dial-up entries. All observation runs on its sampling thread; the
// events reach the observer on the UI thread while that thread waits.
//
// Readers on the UI thread get copies of the detector's state (DetectorState).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LocalDateTime.h"
#include "common/platform/UiThread.h"
#include "tallyra/detector/Alarms.h"
#include "tallyra/detector/DetectionMode.h"
#include "tallyra/detector/DetectorObserver.h"
#include "tallyra/detector/DetectorState.h"
#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/IpHelper.h"
#include "tallyra/detector/LinkInfo.h"
#include "tallyra/detector/NameResolver.h"
#include "tallyra/detector/NetworkDetectorError.h"
#include "tallyra/detector/TcpConnectionRow.h"
#include "tallyra/detector/TrafficTotals.h"

namespace tallyra::detector {

class SamplingThread;

struct NetworkDetectorPorts {
  UiThread& ui;
  IpHelper& ipHelper;
  NameResolver& resolver;
  DialupEntriesFactory dialupFactory;  // empty: no dial-up entries
  DetectorObserver& observer;
  OnlineObserver* onlineObserver = nullptr;  // none: nobody follows Online
};

class NetworkDetector {
 public:
  // Runs RefreshHostAddress once, so IpAddress holds the host's address from
  // the start.
  explicit NetworkDetector(NetworkDetectorPorts ports);
  // Stops the sampling threads and waits for them; a stopped thread abandons
  // a hand-off the UI thread has not taken. Never from inside its own events.
  ~NetworkDetector();
  NetworkDetector(const NetworkDetector&) = delete;
  NetworkDetector& operator=(const NetworkDetector&) = delete;

  // Settings, on the UI thread. Each does nothing when the value is unchanged.
  // Throws NetworkDetectorError when the IP Helper library is missing.
  void SetEnabled(bool enabled);
  // While disabled: the verdict becomes offline without an event, so after
  // the next enabling a connection still there is reported as a new connect.
  void ForgetVerdict();
  void SetMode(DetectionMode mode);
  // The pause after each sampling cycle, also the dial-up entries' polling period.
  void SetSamplingPeriod(std::uint16_t ms);
  void SetTrafficSampling(bool on);
  void SetConnectionListing(bool on);
  // Each arming is one step: the sampling thread sees the new alarm whole,
  // and its progress starts afresh. Empty `moment`: a time alarm that never fires.
  void ArmTimeAlarm(std::optional<LocalDateTime> moment);
  void ArmTrafficAlarm(const TrafficCondition& condition);
  void DisarmAlarm();
  // Disarms only while `arming` is still the armed one, so a met alarm that
  // ends itself from the sampling thread never undoes a newer arming.
  void EndAlarm(std::uint32_t arming);
  // Set before enabling; a running sampling thread keeps the check it started with.
  void SetAlarmCheck(AlarmCheck check);

  bool Enabled() const { return enabled_; }
  DetectionMode Mode() const { return state_.Mode(); }
  std::uint16_t SamplingPeriod() const { return samplingPeriod_; }
  bool TrafficSampling() const { return state_.TrafficSampling(); }
  bool ConnectionListing() const { return state_.ConnectionListing(); }
  detector::ArmedAlarm Alarm() const { return state_.Alarm(); }

  bool Online() const { return state_.Online(); }
  // The adapter in use, or the dial-up device name in the dial-up mode.
  std::string AdapterDescription() const;
  std::string AdapterPhysicalAddress() const;
  // The connected dial-up entry (dial-up mode only).
  std::string ConnectedEntryName() const;
  std::string IpAddress() const;
  TrafficTotals Traffic() const;
  std::vector<TcpConnectionRow> OpenConnections() const;
  // Created at the first enabling; UI thread.
  DialupEntryList* DialupEntries() const { return dialupEntries_.get(); }
  int ConnectedEntryIndex() const;

  std::string HostName();
  // Looks the host name up and takes the last address found as IpAddress,
  // except a loopback address in place of a real one; true when it took a
  // real address. Also run by the sampling thread at a connect found by the
  // name-lookup rule.
  bool RefreshHostAddress();

 private:
  void StopThread();
  void JoinFinishedThreads();

  UiThread& ui_;
  IpHelper& ipHelper_;
  NameResolver& resolver_;
  DialupEntriesFactory dialupFactory_;
  DetectorObserver& observer_;
  OnlineObserver* onlineObserver_;
  bool ipHelperLoaded_ = false;

  bool enabled_ = false;
  std::uint16_t samplingPeriod_ = 1000;
  AlarmCheck alarmCheck_;
  DetectorState state_;

  std::unique_ptr<DialupEntryList> dialupEntries_;
  std::unique_ptr<SamplingThread> samplingThread_;
  // Threads asked to stop from inside their own event; joined once it returned.
  std::vector<std::unique_ptr<SamplingThread>> stoppingThreads_;
};

}  // namespace tallyra::detector
