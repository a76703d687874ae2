#pragma once
// Where the options dialog's values come from and go: Tallyra.ini, the
// registry (autostart, registry lock, browser toolbar picture) and the two
// lists in the program folder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/Clock.h"
#include "common/platform/FileSystem.h"
#include "common/platform/Registry.h"
#include "common/platform/TextCodec.h"
#include "tallyra/core/SettingsStore.h"
#include "tallyra/options/OptionsForm.h"
#include "tallyra/options/PlanFields.h"

namespace tallyra::options {

struct OptionsStorePorts {
  core::SettingsStore& settings;
  const Clock& clock;
  const RegionalSettings& regional;
  FileSystem& files;
  const TextCodec& codec;
  Registry& registry;
  // Full path of the running program, e.g. "C:\Tallyra\Tallyra.exe".
  std::string programPath;
};

// The most of a list file the dialog shows: far beyond a real blacklist or
// server list, and filled into its list without a pause a user would notice.
struct ListLimit {
  std::size_t lines;
  std::size_t bytes;
};
inline constexpr ListLimit kKeywordListLimit{100'000, 4 << 20};
inline constexpr ListLimit kServerListLimit{1'000, 64 << 10};

// The numeric fields as checked numbers.
struct OptionNumbers {
  int saveInterval = 0;
  int maxEvent = 0;
  int maxUrl = 0;
  int billingDay = 0;
  int allowanceHours = 0;
  std::int32_t warningLeadSeconds = 0;
  std::optional<std::int32_t> usedSeconds;  // only written while offline
  PlanNumbers plan;
};

class OptionsStore {
 public:
  explicit OptionsStore(OptionsStorePorts ports);

  // Everything the dialog shows except what the main window holds (the
  // pop-up mark and the month's used time). Registry reads that fail show
  // as unchecked or empty.
  OptionsForm Read() const;

  // Tallyra.ini's keys in one replacement of the file; a changed billing day
  // also moves the stored month end to the new day's, and a provider's
  // figure becomes TrafficAdjust against the month's TotalIn and TotalOut,
  // which stay as they are. False when it could
  // not be written; the file is then as it was.
  [[nodiscard]] bool WriteSettings(const OptionsForm& form, const OptionNumbers& numbers);
  std::string SettingsPath() const;

  // Each returns what it failed to write, for the user; empty on success.
  std::vector<std::string> WriteAutostart(bool on);
  std::vector<std::string> WriteSystemOptions(const std::string& toolbarPicture, bool registryLock);
  // The lists the form did not leave alone.
  std::vector<std::string> WriteLists(const OptionsForm& form);

 private:
  std::string FolderFile(std::string_view name) const;
  // The file's lines; nullopt, with the reason added to `form`, beyond
  // `limit`.
  std::optional<std::vector<std::string>> ReadList(std::string_view name, ListLimit limit,
                                                   OptionsForm& form) const;

  OptionsStorePorts ports_;
};

}  // namespace tallyra::options
