/*
 * Implements TextCodec for Windows through the system ANSI code page, lossless flags included.
 */
#pragma once

#include "common/platform/TextCodec.h"

namespace tallyra::win32 {

// UTF-8 <-> CP_ACP.
class AnsiCodec : public TextCodec {
 public:
  CodecResult ToAnsi(std::string_view utf8) const override;
  CodecResult ToUtf8(std::string_view ansi) const override;
};

}  // namespace tallyra::win32
