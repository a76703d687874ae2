/*
 * Loads and saves one visibility flag per grid column, each keyed by the column's index as decimal
 * text.
 */
#include "ledgerly/ColumnSettings.h"

#include <string>

namespace tallyra::ledgerly {
namespace {
constexpr std::string_view kSection = "ColumnOptions";
}

ColumnVisibility LoadColumnSettings(const tallyra::IniFile& ini) {
  ColumnVisibility visible{};
  // Keys run from 0 to kColumnCount - 1.
  for (std::size_t i = 0; i < kColumnCount; ++i)
    visible[i] = ini.ReadBool(kSection, std::to_string(i), true);
  return visible;
}

bool SaveColumnSettings(tallyra::IniFile& ini, const tallyra::FileSystem& files,
                        const ColumnVisibility& visible) {
  return ini.Update([&](tallyra::IniDocument& doc) {
    if (!files.FileExists(ini.Path())) return false;
    for (std::size_t i = 0; i < kColumnCount; ++i)
      if (!doc.Set(kSection, std::to_string(i), visible[i] ? "1" : "0")) return false;
    return true;
  });
}

}  // namespace tallyra::ledgerly
