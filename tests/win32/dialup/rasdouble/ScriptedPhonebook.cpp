/*
 * Keeps one process-wide phonebook for the rasapi32.dll test double in step with a script file.
 * Each Lock() takes the mutex and rereads the file, and only when the bytes differ from the last
 * applied text does Apply rebuild the entries, dial plans and error texts line by line.
 * Connections and the handle counter outlive a rebuild: only a reset line with a new id clears
 * them. Entries changed through the API since that reset replace the script's entry of the same
 * name. Callers keep the returned lock while they read or change the public members.
 */
#include "tests/win32/dialup/rasdouble/ScriptedPhonebook.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/win32/ModulePath.h"
#include "common/win32/Wide.h"

namespace tallyra::detector::dialup::test {

namespace {

using tallyra::win32::ToWide;

// getline drops a trailing empty field, so Split("a|b|", '|') gives {"a", "b"}. An empty line
// gives no fields at all.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, separator)) fields.push_back(field);
  return fields;
}

std::wstring ScriptPath() {
  wchar_t path[MAX_PATH] = {};
  // A value that does not fit in MAX_PATH characters returns a size larger than the buffer, which
  // also passes this test.
  if (GetEnvironmentVariableW(L"TALLYRA_RAS_SCRIPT", path, MAX_PATH) > 0) return path;
  return (tallyra::win32::ModuleFolder() / L"rasdouble.txt").wstring();
}

std::string ReadFile(const std::wstring& path) {
  // A file that cannot be opened reads as no text, the same as the text applied before any script,
  // so Sync then changes nothing.
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

std::uint32_t Number(const std::string& text) {
  // stoul throws std::invalid_argument on a field that does not start with a number, and that
  // stops the whole Apply.
  return static_cast<std::uint32_t>(std::stoul(text));
}

}  // namespace

ScriptedPhonebook& ScriptedPhonebook::Instance() {
  static ScriptedPhonebook phonebook;
  return phonebook;
}

std::unique_lock<std::mutex> ScriptedPhonebook::Lock() {
  std::unique_lock lock(mutex_);
  // The script is synced under the lock, so no caller ever sees a half-applied script.
  Sync();
  return lock;
}

Entry* ScriptedPhonebook::FindEntry(const std::wstring& name) {
  for (auto& entry : entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

void ScriptedPhonebook::Sync() {
  auto script = ReadFile(ScriptPath());
  // An unchanged file is not applied again, so values stored through the API since then, and
  // dropped connections, stay as they are.
  if (script == applied_) return;
  applied_ = script;
  Apply(script);
}

std::uintptr_t ScriptedPhonebook::AddConnection(const std::wstring& entryName, std::uint32_t state,
                                                const std::wstring& ipAddress) {
  // When the entry is already connected, its existing handle is returned and the new state and
  // address are ignored. This keeps a connect line that is read again from adding a second
  // connection.
  for (const auto& [handle, connection] : connections) {
    if (connection.entryName == entryName) return handle;
  }
  // Without a matching entry, the connection has device type "modem" and an empty device name.
  Connection connection{entryName, state, 0, L"modem", L"", ipAddress};
  if (const auto* entry = FindEntry(entryName)) {
    connection.deviceType = entry->deviceType;
    connection.deviceName = entry->deviceName;
  }
  connections[nextHandle] = connection;
  // Handles count up from nextHandle and are never reused, even after a drop or a reset.
  return nextHandle++;
}

void ScriptedPhonebook::Apply(const std::string& script) {
  // The entries of the last rebuild are kept aside so that their stored values can be carried
  // over. The clear leaves the moved-from vector in a known empty state.
  std::vector<Entry> stored = std::move(entries);
  entries.clear();
  dialPlans.clear();
  errorTexts.clear();
  std::stringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    // This strips the CR of CRLF line ends, so that the last field compares exactly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto f = Split(line, '|');
    if (f.empty()) continue;
    const auto& kind = f[0];
    // A reset with the id already seen is skipped, so rereading the same script does not wipe
    // connections made since.
    if (kind == "reset" && f.size() >= 2 && f[1] != lastReset_) {
      lastReset_ = f[1];
      connections.clear();
      stored.clear();
    } else if (kind == "entry" && f.size() >= 9) {
      Entry entry{ToWide(f[1]), ToWide(f[2]), ToWide(f[3]), ToWide(f[4]),
                  ToWide(f[5]), ToWide(f[6]), ToWide(f[7]), f[8] == "1"};
      // Values stored through the API since the last reset win over the script.
      for (const auto& old : stored) {
        // A later match wins, so with duplicate names in the old list the last one is kept.
        if (old.name == entry.name) entry = old;
      }
      entries.push_back(entry);
    } else if (kind == "dial" && f.size() >= 4) {
      DialPlan plan;
      // The default DialPlan holds one state; the script's list replaces it fully. An empty list
      // field leaves no states.
      plan.states.clear();
      for (const auto& state : Split(f[2], ',')) plan.states.push_back(Number(state));
      plan.finalError = Number(f[3]);
      if (f.size() >= 5) plan.ipAddress = ToWide(f[4]);
      dialPlans[ToWide(f[1])] = plan;
    } else if (kind == "connect" && f.size() >= 3) {
      AddConnection(ToWide(f[1]), Number(f[2]), f.size() >= 4 ? ToWide(f[3]) : L"");
    } else if (kind == "drop" && f.size() >= 2) {
      // The drop runs on every apply, so a connection to that entry made through the API is
      // removed too.
      std::erase_if(connections, [&](const auto& c) { return c.second.entryName == ToWide(f[1]); });
    } else if (kind == "error" && f.size() >= 3) {
      errorTexts[Number(f[1])] = ToWide(f[2]);
    }
  }
}

}  // namespace tallyra::detector::dialup::test
