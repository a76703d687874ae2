#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/HandOffQueue.h"
#include "tallyra/detector/dialup/DialupEntries.h"
#include "tallyra/detector/dialup/fakes/FakeRasPhonebook.h"

namespace tallyra::detector::dialup::test {

// The test thread is the UI thread; `queued` counts calls handed to it.
struct TestUiThread : HandOffQueue {
  TestUiThread() : HandOffQueue([this] { queued.fetch_add(1); }) {}
  std::atomic<int> queued{0};
};

using Op = fakes::FakeRasPhonebook::Operation;

struct Change {
  int index;
  std::int32_t state;
  RasError error;
  bool operator==(const Change&) const = default;
};

// The test is the entries' observer: it records what they report.
class DialupTest : public ::testing::Test, public DialupEntryObserver {
 protected:
  void EntryStateChanged(int index, int state, std::uint32_t error) override {
    changes.push_back({index, state, error});
    if (duringChange) duringChange();
  }
  void EntryListChanged(DialupEntryList&) override { ++listChanges; }

  void AddEntry(const std::string& name, const std::string& password = "secret") {
    fakes::FakeRasPhonebook::Entry entry;
    entry.values = {name, "555-" + name, "", "user-" + name, password, "WORK"};
    entry.hasPassword = !password.empty();
    entry.deviceName = "Modem of " + name;
    phonebook.AddEntry(entry);
  }

  DialupEntries& Create() {
    entries = std::make_unique<DialupEntries>(phonebook, ui, *this);
    return *entries;
  }

  // Runs handed-over calls until `done` holds; false when it never does.
  bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (ui.RunPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Lets the polling thread run `cycles` more full cycles.
  void PumpCycles(int cycles) {
    int target = phonebook.EnumConnectionsCalls() + cycles * entries->Count();
    ASSERT_TRUE(PumpUntil([&] { return phonebook.EnumConnectionsCalls() >= target; }));
    ui.RunPending();
  }

  std::vector<Change> ChangesOf(int index) const {
    std::vector<Change> result;
    for (const auto& change : changes) {
      if (change.index == index) result.push_back(change);
    }
    return result;
  }

  // Runs `action` and returns the message of the DialupError it raised.
  static std::string ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const DialupError& error) {
      return error.what();
    }
    return "<nothing raised>";
  }

  fakes::FakeRasPhonebook phonebook;
  TestUiThread ui;
  std::vector<Change> changes;
  // Runs while a change is being reported, as a window handling it would.
  std::function<void()> duringChange;
  int listChanges = 0;
  std::unique_ptr<DialupEntries> entries;
};

}  // namespace tallyra::detector::dialup::test
