/*
 * Logs every reported fault; shows the pop-up only on a kind's first report.
 */
#include "tallyra/core/FaultNotices.h"

namespace tallyra::core {

void FaultNotices::Report(Fault kind, std::string_view text) {
  log_.Add(text);
  if (shown_.insert(kind).second) notifications_.ShowFault(text);
}

}  // namespace tallyra::core
