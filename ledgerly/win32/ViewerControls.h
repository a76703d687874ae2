#pragma once
// Control ids and handles of the viewer window.

#include <windows.h>

#include <algorithm>
#include <array>

#include "common/win32/Gdi.h"
#include "ledgerly/GridColumns.h"

namespace ledgerly::win32 {

enum ControlId : int {
  kIdShowQuery = 100,
  kIdViewDay,  // kIdViewDay + View: the four view buttons and menu items
  kIdViewMonth,
  kIdViewYear,
  kIdViewAll,
  kIdQuery,
  kIdAbort,
  kIdExport,
  kIdQuit,
  kIdAbout,
  kIdRollUp,
  kIdClosePanel,
  kIdGrid,
  kIdColumnList,
  kIdStatus,
  kIdUName,
  kIdConnName,
  kIdBeginDate,
  kIdEndDate,
};

inline constexpr int kViewButtons = 4;

// Parts of the status bar.
enum StatusPart : int { kCountPart, kGaugePart, kGaugeTextPart, kSentPart, kReceivedPart };

struct MainFrmHandles {
  tallyra::win32::UniqueFont font;
  tallyra::win32::UniqueAccelerators accelerators;
  HWND showQuery{}, divider{}, allTimeCaption{}, lbAllTime{}, timeTotalCaption{}, lbTimeTotal{};
  std::array<HWND, kViewButtons> viewButtons{};
  HWND panel{}, panelCaption{}, rollUp{}, closePanel{}, columnsCaption{}, lbColumLst{};
  HWND edtUName{}, edtConnName{}, sdeBeginDate{}, sdeEndDate{}, btnQuery{}, btnAbort{};
  std::array<HWND, 4> fieldLabels{};
  HWND grid{}, status{}, progress{};
  // Grid sub-item i + 1 shows column shownColumns[i]; sub-item 0 is a
  // zero-width column, because a list view cannot centre its first column.
  std::array<int, kColumnCount> shownColumns{};
  int shownCount = 0;
};

}  // namespace ledgerly::win32
