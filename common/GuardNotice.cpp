/*
 * Builds and reads the three guard notice forms, and refuses a notice under any other tag. The two
 * blocked forms are fixed one-byte texts. A visit carries its address, which is accepted only with
 * the visit scheme, within the length bound and with no control bytes.
 */
#include "common/GuardNotice.h"

#include <algorithm>

#include "common/AsciiCase.h"
#include "common/Names.h"

namespace tallyra {
namespace {

constexpr std::string_view kBlockedPopup = "1";
constexpr std::string_view kBlockedAddress = "2";

}  // namespace

std::string_view GuardNoticeText(const GuardNotice& notice) {
  switch (notice.kind) {
    case GuardNoticeKind::BlockedPopup:
      return kBlockedPopup;
    case GuardNoticeKind::BlockedAddress:
      return kBlockedAddress;
    case GuardNoticeKind::VisitedAddress:
      break;
  }
  // A visit, and any value outside the listed kinds, sends the address itself.
  return notice.address;
}

bool IsVisitedAddress(std::string_view address) {
  return StartsWithIgnoringAsciiCase(address, kVisitedAddressScheme);
}

std::optional<GuardNotice> ReadGuardNotice(std::uintptr_t tag, std::string_view bytes) {
  if (tag != names::kGuardNoticeTag) return std::nullopt;
  // Past the bound nothing can make a notice: a flood of huge messages costs
  // a bounded scan each.
  bytes = bytes.substr(0, kMaxGuardNoticeBytes + 1);
  // Keeping one byte past the bound lets a longer text still fail the size check below, instead of
  // passing as a cut one; with no NUL the text is the whole of the bytes.
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  if (text == kBlockedPopup) return GuardNotice{GuardNoticeKind::BlockedPopup, {}};
  if (text == kBlockedAddress) return GuardNotice{GuardNoticeKind::BlockedAddress, {}};
  if (text.size() > kMaxGuardNoticeBytes || !IsVisitedAddress(text)) return std::nullopt;
  const bool control = std::ranges::any_of(
      text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  if (control) return std::nullopt;
  return GuardNotice{GuardNoticeKind::VisitedAddress, std::string(text)};
}

}  // namespace tallyra
