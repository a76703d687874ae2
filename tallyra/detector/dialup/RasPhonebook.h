#pragma once
// The system's Remote Access phonebook and connections, as the dial-up
// entries use them. Every operation returns 0 or the system's error code.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tallyra::detector::dialup {

using RasConnHandle = std::uintptr_t;  // 0: no connection
using RasError = std::uint32_t;

inline constexpr RasError kRasOk = 0;
inline constexpr RasError kRasInvalidHandle = 6;
inline constexpr RasError kRasNotEnoughMemory = 8;
inline constexpr RasError kRasBufferTooSmall = 603;

// The stored dial values of an entry. The password is kept out of every
// text that leaves DialupEntries.
struct RasDialValues {
  std::string entryName;
  std::string phoneNumber;
  std::string callbackNumber;
  std::string userName;
  std::string password;
  std::string domain;
};

struct RasEntryProperties {
  std::string localPhoneNumber;
  std::string deviceType;
  std::string deviceName;
};

struct RasConnectionRecord {
  RasConnHandle handle = 0;
  std::string entryName;
};

struct RasConnectionStatus {
  std::int32_t state = -1;
  RasError error = 0;
  std::string deviceType;
  std::string deviceName;
};

// Called on a system thread for every state change of a dial.
using RasDialCallback = std::function<void(RasConnHandle, std::int32_t state, RasError error)>;

class RasPhonebook {
 public:
  virtual ~RasPhonebook() = default;
  virtual RasError EnumEntries(std::vector<std::string>& names) = 0;
  // `values.entryName` names the entry; the other values are filled in.
  virtual RasError GetEntryDialParams(RasDialValues& values, bool& hasPassword) = 0;
  virtual RasError GetEntryProperties(const std::string& entryName, RasEntryProperties& out) = 0;
  virtual RasError SetEntryDialParams(const RasDialValues& values, bool removePassword) = 0;
  // Starts an asynchronous dial. `handle` is set whenever the system gave
  // one, also on failure, so that the caller can hang it up.
  virtual RasError Dial(const RasDialValues& values, RasDialCallback callback,
                        RasConnHandle& handle) = 0;
  virtual RasError HangUp(RasConnHandle handle) = 0;
  virtual RasError EnumConnections(std::vector<RasConnectionRecord>& connections) = 0;
  virtual RasError GetConnectStatus(RasConnHandle handle, RasConnectionStatus& status) = 0;
  virtual RasError GetProjectedIpAddress(RasConnHandle handle, std::string& address) = 0;
  // The system's text for a code; empty when it has none.
  virtual std::string ErrorString(RasError code) = 0;
  virtual RasError EditEntry(const std::string& entryName) = 0;
  virtual RasError CreateEntry() = 0;
};

}  // namespace tallyra::detector::dialup
