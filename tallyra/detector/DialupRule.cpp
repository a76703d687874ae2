#include "tallyra/detector/DialupRule.h"

namespace tallyra {

Verdict DialupRule(const DialupEntrySource* control, std::string connectName) {
  Verdict verdict;
  if (!control) return verdict;
  for (const DialupEntrySnapshot& entry : control->EntrySnapshot()) {
    if (!entry.isConnecting) {
      connectName.clear();
      verdict.update.connectName = connectName;
      continue;
    }
    if (connectName.empty()) {
      if (auto ip = control->ProjectedIpAddress(entry.entryName)) {
        verdict.update.ipAddress = *ip;
        verdict.update.adapterDescription = entry.deviceName;
        verdict.update.connectName = entry.entryName;
      }
    }
    verdict.online = true;
    break;
  }
  return verdict;
}

}  // namespace tallyra
