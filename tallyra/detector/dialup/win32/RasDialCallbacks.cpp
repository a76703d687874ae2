/*
 * Keeps one process-wide table from callback id to callback. Owner adds entries and removes its
 * own when destroyed. Notify runs on the system's dial thread, looks the id up and calls the
 * callback.
 */
#include "tallyra/detector/dialup/win32/RasDialCallbacks.h"

#include <map>
#include <mutex>

namespace tallyra::detector::dialup::win32 {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<ULONG_PTR, RasDialCallback> callbacks;
  // Ids start at 1 and only increase, so an id removed by one Owner is not handed to a later dial.
  ULONG_PTR nextId = 1;
};

// Never destroyed: a notification may still arrive while the process ends.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

RasDialCallbacks::Owner::~Owner() {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (auto id : ids_) registry.callbacks.erase(id);
}

ULONG_PTR RasDialCallbacks::Owner::Add(RasDialCallback callback) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto id = registry.nextId++;
  registry.callbacks[id] = std::move(callback);
  ids_.push_back(id);
  return id;
}

DWORD WINAPI RasDialCallbacks::Notify(ULONG_PTR id, DWORD, HRASCONN connection, UINT,
                                      RASCONNSTATE state, DWORD error, DWORD) {
  // Copied under the lock and called after it is released, so a callback that starts another dial
  // through Owner::Add does not deadlock on the registry mutex. An Owner destroyed meanwhile also
  // cannot free the callback while it runs.
  RasDialCallback callback;
  {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.callbacks.find(id);
    if (it == registry.callbacks.end()) return 1;
    callback = it->second;
  }
  try {
    callback(reinterpret_cast<RasConnHandle>(connection), static_cast<std::int32_t>(state), error);
  } catch (...) {
    // Nothing may escape into the system's thread.
  }
  return 1;  // keep the notifications coming
}

}  // namespace tallyra::detector::dialup::win32
