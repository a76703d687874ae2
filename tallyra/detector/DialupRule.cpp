/*
 * Decides dial-up connectivity from the entry snapshot. The first connected entry makes the
 * verdict online. Its projected address and device name are filled in only when no entry name was
 * already known.
 */
#include "tallyra/detector/DialupRule.h"

namespace tallyra::detector {

Verdict DialupRule(const DialupEntryList* entries, std::string connectedEntryName) {
  Verdict verdict;
  if (!entries) return verdict;
  for (const DialupEntrySnapshot& entry : entries->SnapshotEntries()) {
    // An unconnected entry listed before the connected one clears the known name. The connected
    // entry then counts as new.
    if (!entry.connected) {
      connectedEntryName.clear();
      verdict.update.connectedEntryName = connectedEntryName;
      continue;
    }
    if (connectedEntryName.empty()) {
      // When the projected address cannot be read, the verdict is still online but carries no link
      // texts.
      if (auto ip = entries->ProjectedIpAddress(entry.entryName)) {
        verdict.update.ipAddress = *ip;
        verdict.update.adapterDescription = entry.deviceName;
        verdict.update.connectedEntryName = entry.entryName;
      }
    }
    verdict.online = true;
    // Only the first connected entry counts.
    break;
  }
  return verdict;
}

}  // namespace tallyra::detector
