/*
 * Answers the host name and name lookups from values the test sets under one mutex. The host name
 * starts as "testhost", and no name resolves until SetAddresses adds it.
 */
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tallyra/detector/NameResolver.h"

namespace tallyra::detector::fakes {

// A host name and a table of names that resolve; any other name fails.
class FakeNameResolver : public NameResolver {
 public:
  std::optional<std::string> HostName(std::size_t bufferSize) override {
    std::lock_guard lock(mutex_);
    // The name must fit with room for a terminator: "testhost" (8 characters) fails with
    // bufferSize 8 and is returned with 9. An unset name fails too.
    if (!hostName_ || hostName_->size() >= bufferSize) return std::nullopt;
    return hostName_;
  }
  std::optional<std::vector<std::string>> Lookup(const std::string& name) override {
    std::lock_guard lock(mutex_);
    auto found = names_.find(name);
    // A name set with an empty list resolves to an empty vector, not to nullopt.
    if (found == names_.end()) return std::nullopt;
    return found->second;
  }

  void SetHostName(std::optional<std::string> name) {
    std::lock_guard lock(mutex_);
    hostName_ = std::move(name);
  }
  void SetAddresses(const std::string& name, std::vector<std::string> addresses) {
    std::lock_guard lock(mutex_);
    names_[name] = std::move(addresses);
  }
  void Forget(const std::string& name) {
    std::lock_guard lock(mutex_);
    names_.erase(name);
  }

 private:
  std::mutex mutex_;
  std::optional<std::string> hostName_ = "testhost";
  std::map<std::string, std::vector<std::string>> names_;
};

}  // namespace tallyra::detector::fakes
