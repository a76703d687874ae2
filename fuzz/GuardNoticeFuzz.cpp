// libFuzzer target: a WM_COPYDATA message as the main window receives it,
// the first byte standing for its tag. Reading never goes past the bytes
// given; what is taken is one of the three forms the guard sends.
#include <cstdint>
#include <string_view>

#include "common/GuardNotice.h"
#include "fuzz/Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uintptr_t tag = data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  using tallyra::GuardNoticeKind;
  const auto notice = tallyra::ReadGuardNotice(tag, bytes);
  if (!notice) return 0;
  Require(tag == 12, "only the guard's tag");
  if (notice->kind != GuardNoticeKind::VisitedAddress) {
    Require(notice->address.empty(), "counts carry no address");
    return 0;
  }
  const std::string& address = notice->address;
  Require(address.size() <= tallyra::kMaxGuardNoticeBytes, "bounded");
  Require(bytes.starts_with(address), "the address is the start of the bytes sent");
  Require(address.size() >= 7, "begins with the scheme");
  for (char c : address) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "no control");
  return 0;
}
