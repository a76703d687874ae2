/*
 * Checks a message's bytes as a guard notice and applies it. Each block count goes up both in the
 * settings and on its label, and a visited address is turned into UTF-8 and added to the
 * visited-address list.
 */
#include "tallyra/browsertools/GuardNoticeReceiver.h"

#include <algorithm>
#include <climits>
#include <string>

#include "common/GuardNotice.h"

namespace tallyra::browsertools {
namespace {

void Count(int& count, core::LabelBoard& labels, core::Label label) {
  // Stops at INT_MAX instead of overflowing, and the label is still rewritten.
  if (count < INT_MAX) ++count;
  labels.Set(label, std::to_string(count));
}

}  // namespace

bool GuardNoticeReceiver::Receive(std::uintptr_t tag, std::string_view bytes) {
  const auto notice = ReadGuardNotice(tag, bytes);
  if (!notice) return false;
  switch (notice->kind) {
    case GuardNoticeKind::BlockedPopup:
      Count(settings_.blockedAds, labels_, core::Label::BlockedAds);
      break;
    case GuardNoticeKind::BlockedAddress:
      Count(settings_.blockedUrls, labels_, core::Label::BlockedUrls);
      break;
    case GuardNoticeKind::VisitedAddress:
      addresses_.Add(codec_.ToUtf8(notice->address).text,
                     static_cast<std::size_t>(std::max(settings_.maxUrl, 0)));
      break;
  }
  return true;
}

}  // namespace tallyra::browsertools
