#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tallyra/detector/dialup/EntryTable.h"

namespace tallyra::detector::dialup {

// The indexed reads and writes of the entries' values. The writes are in
// memory only; storing the dial values or dialling stores them. Each throws
// the entries' error for an index out of range.
class EntryValues {
 public:
  static constexpr std::size_t kPhoneNumberLimit = 128;
  static constexpr std::size_t kCallbackNumberLimit = 128;
  static constexpr std::size_t kUserNameLimit = 256;
  static constexpr std::size_t kPasswordLimit = 256;
  static constexpr std::size_t kDomainLimit = 15;

  explicit EntryValues(EntryTable& table) : table_(table) {}

  std::string EntryName(int index) const;
  std::string PhoneNumber(int index) const;
  std::string CallbackNumber(int index) const;
  std::string UserName(int index) const;
  std::string Password(int index) const;
  std::string Domain(int index) const;
  std::string DeviceType(int index) const;
  std::string DeviceName(int index) const;
  bool HasPassword(int index) const;
  RasConnHandle Connection(int index) const;
  std::int32_t State(int index) const;
  RasError Error(int index) const;
  bool IsConnected(int index) const;
  // A dial of this program runs for the entry.
  bool Dialling(int index) const;

  void SetPhoneNumber(int index, const std::string& value);
  void SetCallbackNumber(int index, const std::string& value);
  void SetUserName(int index, const std::string& value);
  void SetPassword(int index, const std::string& value);
  void SetDomain(int index, const std::string& value);
  void SetHasPassword(int index, bool value);

 private:
  template <class T>
  T Read(int index, T DialupEntry::*field) const;
  void WriteLimited(int index, std::string DialupEntry::*field, const char* name, std::size_t limit,
                    const std::string& value);

  EntryTable& table_;
};

}  // namespace tallyra::detector::dialup
