#pragma once
// The notices a browser guard sends the main window by WM_COPYDATA, written
// by the guard and read by the main window from this one place. Any process
// on the desktop can send that message, so a notice is read as untrusted
// bytes: only the guard's tag, only within the bytes sent, only the three
// forms the guard sends.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra {

enum class GuardNoticeKind { BlockedPopup, BlockedAddress, VisitedAddress };

struct GuardNotice {
  GuardNoticeKind kind;
  std::string address;  // VisitedAddress only, in the ANSI code page as sent
  friend bool operator==(const GuardNotice&, const GuardNotice&) = default;
};

// Longer texts are no address a browser visits.
inline constexpr std::size_t kMaxGuardNoticeBytes = 8192;

// Every visited address the guard reports begins with it, in any letter case.
inline constexpr std::string_view kVisitedAddressScheme = "http://";

// The text the guard sends: "1" for a blocked pop-up, "2" for a blocked
// address, a visited address as it is. A view into `notice` for a visit.
std::string_view GuardNoticeText(const GuardNotice& notice);

// Whether the guard reports the address as a visit: it begins with
// kVisitedAddressScheme in any letter case.
[[nodiscard]] bool IsVisitedAddress(std::string_view address);

// `bytes`: exactly the cbData bytes at lpData. The text ends at its first NUL
// or with the bytes. A visited address holds no control character (it would
// break the lines of the files it can be written to). Anything else: nullopt.
std::optional<GuardNotice> ReadGuardNotice(std::uintptr_t tag, std::string_view bytes);

}  // namespace tallyra
