#pragma once
// The phonebook and connections of the rasapi32.dll test double, scripted
// by a text file (path in TALLYRA_RAS_SCRIPT, else rasdouble.txt beside the
// program), re-read whenever its contents change. One line per item, fields
// separated by '|':
//   reset|<id>            forget every connection (once per id)
//   entry|<name>|<phone>|<user>|<password>|<domain>|<device type>|<device name>|<password stored
//   0/1> dial|<name>|<state>,<state>,...|<final error>|<ip address> connect|<name>|<state>|<ip
//   address>     a connection made outside, unless one exists drop|<name> the entry's connection
//   ends error|<code>|<text>                     the text RasGetErrorString gives
// Stored values changed through the API stay in memory; nothing is written.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tallyra::detector::dialup::test {

struct Entry {
  std::wstring name, phone, user, password, domain, deviceType, deviceName;
  bool passwordStored = false;
};

struct DialPlan {
  std::vector<std::uint32_t> states{8192};
  std::uint32_t finalError = 0;
  std::wstring ipAddress;
};

struct Connection {
  std::wstring entryName;
  std::uint32_t state = 0;
  std::uint32_t error = 0;
  std::wstring deviceType, deviceName, ipAddress;
};

// All access goes through Lock(); the script is re-read on each Lock().
class ScriptedPhonebook {
 public:
  static ScriptedPhonebook& Instance();
  std::unique_lock<std::mutex> Lock();

  Entry* FindEntry(const std::wstring& name);
  // The entry's connection, made when it has none.
  std::uintptr_t AddConnection(const std::wstring& entryName, std::uint32_t state,
                               const std::wstring& ipAddress);
  std::vector<Entry> entries;
  std::map<std::wstring, DialPlan> dialPlans;
  std::map<std::uintptr_t, Connection> connections;  // by handle
  std::map<std::uint32_t, std::wstring> errorTexts;
  std::uintptr_t nextHandle = 0x5000;

 private:
  void Sync();
  void Apply(const std::string& script);

  std::mutex mutex_;
  std::string applied_;
  std::string lastReset_;
};

}  // namespace tallyra::detector::dialup::test
