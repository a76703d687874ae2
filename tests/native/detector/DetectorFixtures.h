#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "common/fakes/FakeUiThread.h"
#include "tallyra/detector/IpHelper.h"
#include "tallyra/detector/NetworkDetector.h"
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

// A detector on fakes. The host "testhost" resolves to 192.168.1.5 and the
// probe host resolves, so the name-lookup rule finds the machine online.
class DetectorHarness {
 public:
  DetectorHarness() {
    resolver.SetAddresses("testhost", {"192.168.1.5"});
    resolver.SetAddresses(kProbeHost, {"202.108.22.5"});
  }
  NetworkDetector& Make() {
    detector = std::make_unique<NetworkDetector>(
        NetworkDetectorPorts{ui, ipHelper, resolver, [this](DialupEntryEvents events) {
                               auto made = std::make_unique<fakes::FakeDialupEntryList>(events);
                               entries = made.get();
                               ++entriesMade;
                               if (prepareEntries) prepareEntries(*made);
                               return made;
                             }});
    return *detector;
  }

  CountingUiThread ui;
  fakes::FakeIpHelper ipHelper;
  fakes::FakeNameResolver resolver;
  std::function<void(fakes::FakeDialupEntryList&)> prepareEntries;
  fakes::FakeDialupEntryList* entries = nullptr;
  int entriesMade = 0;
  std::unique_ptr<NetworkDetector> detector;
};

}  // namespace tallyra::detector::test
