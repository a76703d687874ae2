#pragma once
// The network detector: decides whether the computer is online, follows the
// traffic of the interface in use, lists the open TCP connections and owns
// the dial-up entry control. All observation runs on its sampling thread;
// the events reach the UI thread while that thread waits.
//
// Readers on the UI thread get copies: the link texts, the statistics and
// the connection list are swapped in whole under one lock, which is never
// held while waiting for the UI thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/platform/UiThread.h"
#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/IpHelper.h"
#include "tallyra/detector/LinkInfo.h"
#include "tallyra/detector/NameResolver.h"
#include "tallyra/detector/NetTypes.h"

namespace tallyra {

class TConnectionMonitorThread;
class TINetDetector;

// The sampling thread's progress on the armed alarm; both 0 when it starts.
struct AlarmProgress {
  std::uint32_t AlarmCount = 0;
  std::uint64_t AlarmLastOctets = 0;
};

// Checks the armed alarm of kind `kind` once per cycle on the sampling
// thread; true raises OnHint.
using AlarmCheck =
    std::function<bool(TINetDetector& detector, TOtherMonitorType kind, AlarmProgress& progress)>;

struct NetDetectorPorts {
  UiThread& ui;
  IpHelper& ipHelper;
  NameResolver& resolver;
  DialupControlFactory dialupFactory;  // empty: no dial-up entries
};

// The host that the name-resolution rule looks up.
inline constexpr char kProbeHost[] = "www.baidu.com";

class TINetDetector {
 public:
  // Runs IsIPPresent once, so IPAddress holds the host's address from the start.
  explicit TINetDetector(NetDetectorPorts ports);
  // Stops the sampling threads and waits for them; a stopped thread abandons
  // a hand-off the UI thread has not taken. Never from inside its own events.
  ~TINetDetector();
  TINetDetector(const TINetDetector&) = delete;
  TINetDetector& operator=(const TINetDetector&) = delete;

  // Settings, on the UI thread. Each does nothing when the value is unchanged.
  // Throws ENetDetectorError when the IP Helper library is missing.
  void SetEnabled(bool enabled);
  // While disabled: the verdict becomes offline without an event, so after
  // the next enabling a connection still there is reported as a new connect.
  void ForgetVerdict();
  void SetDetectMode(TConnectType mode);
  void SetRefreshRate(std::uint16_t ms);
  void SetNetMonitor(bool on);
  void SetConnectionMonitor(bool on);
  // The alarm settings may also be written from the sampling thread (a met
  // time alarm disarms itself).
  void SetOtherMonitorType(TOtherMonitorType type);
  void SetTimeAlarm(const std::string& alarm);
  void SetNetAlarm(const TNetMonitorInfo& alarm);
  // Set before enabling; a running sampling thread keeps the check it started with.
  void SetAlarmCheck(AlarmCheck check);

  bool Enabled() const { return enabled_; }
  TConnectType DetectMode() const { return detectMode_; }
  std::uint16_t UpdateRate() const { return updateRate_; }
  bool NetMonitor() const { return netMonitor_; }
  bool ConnectionMonitor() const { return connectionMonitor_; }
  TOtherMonitorType OtherMonitorType() const { return otherMonitorType_; }
  std::string TimeAlarm() const;
  TNetMonitorInfo NetAlarm() const;

  bool Online() const { return online_; }
  std::string AdapterDescription() const;
  std::string AdapterAddress() const;
  std::string ConnectName() const;
  std::string IPAddress() const;
  TStatistics Statistics() const;
  std::vector<TTcpConnStatus> OpenConnections() const;
  // The dial-up entry control, created at the first enabling; UI thread.
  DialupEntrySource* RASControl() const { return control_.get(); }
  int RASIndex() const;

  std::string GetLocalHost();
  // Also run by the sampling thread at a connect found by the name rule.
  bool IsIPPresent();
  void FixOnlineState();

  // Events, assigned and run on the UI thread.
  std::function<void(TINetDetector& sender)> OnChanged;
  std::function<void(TConnectionMonitorThread* sender, int index)> OnConnect;
  std::function<void(TConnectionMonitorThread* sender, int index)> OnDisconnect;
  std::function<void(TConnectionMonitorThread* sender)> OnHint;
  // Raised by the dial-up entry control.
  std::function<void(DialupEntrySource& sender, int index, int state, std::uint32_t error)>
      OnConnecting;
  std::function<void(DialupEntrySource& sender)> OnLinkListChange;

 private:
  friend class SamplingCycle;

  LinkInfo Link() const;
  void ApplyLink(const LinkUpdate& update);
  void StopThread();
  void JoinFinishedThreads();

  UiThread& ui_;
  IpHelper& ipHelper_;
  NameResolver& resolver_;
  DialupControlFactory dialupFactory_;
  bool ipHelperLoaded_ = false;

  bool enabled_ = false;
  std::atomic<TConnectType> detectMode_{TConnectType::ctLan};
  std::uint16_t updateRate_ = 1000;
  std::atomic<bool> netMonitor_{false};
  std::atomic<bool> connectionMonitor_{false};
  std::atomic<TOtherMonitorType> otherMonitorType_{TOtherMonitorType::ctTime};
  std::atomic<bool> online_{false};
  AlarmCheck alarmCheck_;

  mutable std::mutex stateMutex_;
  std::vector<std::string> lastLookup_;
  LinkInfo link_;
  TStatistics statistics_;
  std::vector<TTcpConnStatus> connections_;
  std::string timeAlarm_;
  TNetMonitorInfo netAlarm_;

  std::unique_ptr<DialupEntrySource> control_;
  std::unique_ptr<TConnectionMonitorThread> thread_;
  // Threads asked to stop from inside their own event; joined once it returned.
  std::vector<std::unique_ptr<TConnectionMonitorThread>> stopping_;
};

}  // namespace tallyra
