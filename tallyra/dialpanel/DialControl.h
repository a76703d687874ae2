#pragma once
// What the dial-up panel and the details dialog ask of the dial-up entries
// and the detector. Every call comes on the user-interface thread; the
// entry operations throw the entries' own error with its text.

#include <cstdint>
#include <string>

namespace tallyra::dialpanel {

// One entry's values as the details dialog shows them.
struct EntryDetails {
  std::string userName;
  std::string password;
  bool hasPassword = false;  // the phonebook keeps a password for the entry
  std::string phoneNumber;
  std::string deviceType;
  std::string deviceName;
  std::int32_t state = -1;
  std::uint32_t error = 0;
  bool connected = false;  // the last reported state was Connected
};

class DialControl {
 public:
  virtual ~DialControl() = default;

  // The detector reports the computer online.
  virtual bool Online() const = 0;
  // 0 while the detector has no dial-up entries.
  virtual int Count() const = 0;
  virtual EntryDetails Details(int index) const = 0;
  // In memory only, within the phonebook's field widths.
  virtual void SetCredentials(int index, const std::string& userName,
                              const std::string& password) = 0;
  virtual void StoreDialValues(int index, bool removePassword) = 0;
  virtual void Dial(int index) = 0;
  virtual void HangUp(int index) = 0;
  // Reads the list again; the entries report the new list.
  virtual void ReloadList() = 0;
  // Reads the entry again and reports its current state.
  virtual void RereadEntry(int index) = 0;
  // The system's dialogs; the list is read again afterwards.
  virtual void OpenEntryEditor(int index) = 0;
  virtual void OpenNewEntryDialog() = 0;
  // The system's text for a dial-up error code; empty when it has none.
  virtual std::string ErrorText(std::uint32_t code) const = 0;
};

}  // namespace tallyra::dialpanel
