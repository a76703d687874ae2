#pragma once

#include "common/platform/TextCodec.h"

namespace tallyra {

// Code page 936 through iconv: the native build's stand-in for CP_ACP.
class GbkCodec : public TextCodec {
 public:
  CodecResult ToAnsi(std::string_view utf8) const override;
  CodecResult ToUtf8(std::string_view ansi) const override;
};

}  // namespace tallyra
