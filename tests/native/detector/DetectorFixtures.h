#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "common/fakes/FakeUiThread.h"
#include "tallyra/detector/DetectorObserver.h"
#include "tallyra/detector/IpHelper.h"
#include "tallyra/detector/NetworkDetector.h"
#include "tallyra/detector/SamplingCycle.h"
#include "tallyra/detector/fakes/FakeDialupEntryList.h"
#include "tallyra/detector/fakes/FakeIpHelper.h"
#include "tallyra/detector/fakes/FakeNameResolver.h"

namespace tallyra::detector::test {

inline AdapterInfo Adapter(std::uint32_t index, std::string description, std::string ip,
                           std::string gateway, std::vector<std::uint8_t> mac = {}) {
  return AdapterInfo{index, std::move(description), std::move(mac), std::move(ip),
                     std::move(gateway)};
}

inline InterfaceCounters Counters(std::uint32_t index, std::uint64_t in, std::uint64_t out,
                                  bool wide = false) {
  return InterfaceCounters{index, in, out, wide};
}

// The test thread is the UI thread; counts the hand-offs it was given.
class CountingUiThread : public tallyra::fakes::FakeUiThread {
 public:
  bool Invoke(std::function<void()> call, std::stop_token stop) override {
    ++handOffs;
    return FakeUiThread::Invoke(std::move(call), stop);
  }
  std::atomic<int> handOffs{0};
};

// The detector's observer in tests: each event runs its hook, when one is set.
struct HookObserver : DetectorObserver, OnlineObserver {
  void Connected(int entryIndex) override {
    if (connected) connected(entryIndex);
  }
  void Disconnected(int entryIndex) override {
    if (disconnected) disconnected(entryIndex);
  }
  void AlarmMet() override {
    if (alarmMet) alarmMet();
  }
  void OnlineChanged(bool online) override {
    if (onlineChanged) onlineChanged(online);
  }
  void EntryStateChanged(int index, int state, std::uint32_t error) override {
    if (entryStateChanged) entryStateChanged(index, state, error);
  }
  void EntryListChanged(DialupEntryList& entries) override {
    if (entryListChanged) entryListChanged(entries);
  }

  std::function<void(int)> connected;
  std::function<void(int)> disconnected;
  std::function<void()> alarmMet;
  std::function<void(bool)> onlineChanged;
  std::function<void(int, int, std::uint32_t)> entryStateChanged;
  std::function<void(DialupEntryList&)> entryListChanged;
};

// A detector on fakes. The host "testhost" resolves to 192.168.1.5 and the
// probe host resolves, so the name-lookup rule finds the machine online.
class DetectorHarness {
 public:
  DetectorHarness() {
    resolver.SetAddresses("testhost", {"192.168.1.5"});
    resolver.SetAddresses(kProbeHost, {"202.108.22.5"});
  }
  // `followOnline`: `events` also hears of every change of Online.
  NetworkDetector& Make(bool followOnline = false) {
    detector = std::make_unique<NetworkDetector>(
        NetworkDetectorPorts{ui, ipHelper, resolver,
                             [this](DialupEntryObserver& observer) {
                               auto made = std::make_unique<fakes::FakeDialupEntryList>(&observer);
                               entries = made.get();
                               ++entriesMade;
                               if (prepareEntries) prepareEntries(*made);
                               return made;
                             },
                             events, followOnline ? &events : nullptr});
    return *detector;
  }

  // A sampling cycle's ports on `state` alone, without a detector or entries.
  SamplingPorts CyclePorts() {
    return {state, ipHelper, resolver, ui, noEntries, events, nullptr, {}, nullptr};
  }

  CountingUiThread ui;
  HookObserver events;
  DetectorState state;
  std::unique_ptr<DialupEntryList> noEntries;
  fakes::FakeIpHelper ipHelper;
  fakes::FakeNameResolver resolver;
  std::function<void(fakes::FakeDialupEntryList&)> prepareEntries;
  fakes::FakeDialupEntryList* entries = nullptr;
  int entriesMade = 0;
  std::unique_ptr<NetworkDetector> detector;
};

}  // namespace tallyra::detector::test
