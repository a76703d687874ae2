/*
 * Converts between UTF-8 and code page 936 with iconv, opening a descriptor per call. Input goes
 * through a 256-byte buffer whose filled part is appended each round; each unconvertible character
 * becomes a replacement and clears lossless.
 */
#include "common/posix/GbkCodec.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace tallyra {
namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts, replacing what cannot be converted: one source character (or
// byte, for broken input) becomes `replacement`.
CodecResult Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, bool fromUtf8) {
  std::unique_ptr<void, IconvCloser> cd(iconv_open(to, from));
  // iconv_open signals failure with (iconv_t)-1, not null; releasing keeps the closer from being
  // called on it.
  if (cd.get() == reinterpret_cast<void*>(-1)) {
    cd.release();
    throw std::runtime_error("iconv cannot convert between UTF-8 and CP936");
  }
  CodecResult result;
  std::string& out = result.text;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[256];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t rc = iconv(static_cast<iconv_t>(cd.get()), &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    // E2BIG only means the buffer filled; its output is already appended.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: skip one character of the source.
    result.lossless = false;
    out += replacement;
    size_t skip = 1;
    if (fromUtf8) {
      unsigned char lead = static_cast<unsigned char>(*src);
      // From UTF-8 the lead byte gives the length, e.g. 0xE4 skips three bytes; the skip is
      // clamped at the input's end.
      skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (skip > srcLeft) skip = srcLeft;
    }
    src += skip;
    srcLeft -= skip;
    // Resets the shift state before continuing.
    iconv(static_cast<iconv_t>(cd.get()), nullptr, nullptr, nullptr, nullptr);
  }
  return result;
}

}  // namespace

CodecResult GbkCodec::ToAnsi(std::string_view utf8) const {
  return Convert("CP936", "UTF-8", utf8, "?", true);
}

CodecResult GbkCodec::ToUtf8(std::string_view ansi) const {
  return Convert("UTF-8", "CP936", ansi, "\xEF\xBF\xBD", false);
}

}  // namespace tallyra
