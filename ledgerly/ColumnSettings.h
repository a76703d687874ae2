#pragma once
// Column visibility in section "ColumnOptions" of Tallyra.ini: key i is
// column i, "1" visible, "0" hidden, missing visible.

#include "common/IniFile.h"
#include "ledgerly/GridColumns.h"

namespace tallyra::ledgerly {

ColumnVisibility LoadColumnSettings(const tallyra::IniFile& ini);
// One locked write of all keys; false when the file no longer exists or
// cannot be written (the file is never created here).
bool SaveColumnSettings(tallyra::IniFile& ini, const tallyra::FileSystem& files,
                        const ColumnVisibility& visible);

}  // namespace tallyra::ledgerly
