/*
 * Stands in for the detector's dial-up entry list. The test fills in entries and projected
 * addresses under a mutex. The atomic fields show what the detector set, such as polling and its
 * period, and let the test steer ConnectedEntryIndex from any thread.
 */
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tallyra/detector/DialupEntryList.h"

namespace tallyra::detector::fakes {

// Dial-up entries and projections the test sets; records what the detector
// asked of it. `observer` is the one the detector gave it.
class FakeDialupEntryList : public DialupEntryList {
 public:
  // observer stays null when a test builds the list by hand.
  explicit FakeDialupEntryList(DialupEntryObserver* observer = nullptr) : observer(observer) {}

  std::vector<DialupEntrySnapshot> SnapshotEntries() const override {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // Counts every read, hit or miss; the counter is mutable because the method is const. An entry
  // without a projection gives nullopt.
  std::optional<std::string> ProjectedIpAddress(const std::string& entryName) const override {
    std::lock_guard lock(mutex_);
    ++projectionReads;
    auto found = projections_.find(entryName);
    if (found == projections_.end()) return std::nullopt;
    return found->second;
  }
  // Not under mutex_; only the atomic field is read.
  int ConnectedEntryIndex() const override { return connectedEntryIndex; }
  void SetPolling(bool on) override { polling = on; }
  void SetPollingPeriod(std::uint16_t ms) override { pollingPeriod = ms; }

  void SetEntries(std::vector<DialupEntrySnapshot> entries) {
    std::lock_guard lock(mutex_);
    entries_ = std::move(entries);
  }
  void SetProjection(const std::string& entryName, std::string ip) {
    std::lock_guard lock(mutex_);
    projections_[entryName] = std::move(ip);
  }

  DialupEntryObserver* observer;
  // Holds -1 until the test stores an index.
  std::atomic<int> connectedEntryIndex{-1};
  std::atomic<bool> polling{false};
  std::atomic<std::uint16_t> pollingPeriod{1000};
  mutable std::atomic<int> projectionReads{0};

 private:
  mutable std::mutex mutex_;
  std::vector<DialupEntrySnapshot> entries_;
  std::map<std::string, std::string> projections_;
};

}  // namespace tallyra::detector::fakes
