#pragma once
// What a browser guard reports to the main window by WM_COPYDATA. Any
// process on the desktop can send that message, so a notice is read as
// untrusted bytes: only the guard's tag, only within the bytes sent, only the
// three forms the guard sends.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra::browsertools {

enum class GuardNoticeKind { BlockedPopup, BlockedAddress, VisitedAddress };

struct GuardNotice {
  GuardNoticeKind kind;
  std::string address;  // VisitedAddress only, in the ANSI code page as sent
  friend bool operator==(const GuardNotice&, const GuardNotice&) = default;
};

// Longer texts are no address a browser visits.
inline constexpr std::size_t kMaxGuardNoticeBytes = 8192;

// `bytes`: exactly the cbData bytes at lpData. The text ends at its first NUL
// or with the bytes. "1" and "2" are the two counts; a visited address begins
// with "http://" in any letter case and holds no control character (it would
// break the lines of the files it can be written to). Anything else: nullopt.
std::optional<GuardNotice> ReadGuardNotice(std::uintptr_t tag, std::string_view bytes);

}  // namespace tallyra::browsertools
