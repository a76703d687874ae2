#pragma once
// What every TextCodec does, run against each one: the portable GBK codec
// natively and the system's ANSI code page (936) under Wine. Instantiate with
// INSTANTIATE_TYPED_TEST_SUITE_P(Name, TextCodecContract, TheCodec).

#include <gtest/gtest.h>

#include <string>

#include "common/platform/TextCodec.h"

namespace tallyra::contracts {

template <class Codec>
class TextCodecContract : public ::testing::Test {
 protected:
  Codec codec;
};
TYPED_TEST_SUITE_P(TextCodecContract);

inline constexpr char kChineseUtf8[] = "网络已连接 OK";
inline constexpr char kChineseGbk[] = "\xCD\xF8\xC2\xE7\xD2\xD1\xC1\xAC\xBD\xD3 OK";

TYPED_TEST_P(TextCodecContract, ConvertsWhatTheCodePageHoldsBothWays) {
  for (const char* utf8 : {kChineseUtf8, "", "plain ASCII 123"}) {
    const CodecResult ansi = this->codec.ToAnsi(utf8);
    EXPECT_TRUE(ansi.lossless) << utf8;
    const CodecResult back = this->codec.ToUtf8(ansi.text);
    EXPECT_TRUE(back.lossless) << utf8;
    EXPECT_EQ(back.text, utf8);
  }
  EXPECT_EQ(this->codec.ToAnsi(kChineseUtf8).text, kChineseGbk);
}

TYPED_TEST_P(TextCodecContract, ReportsWhatTheCodePageCannotHold) {
  // Characters outside the code page, and UTF-8 that is not valid.
  for (const char* text : {"a😀b", "한국", "x\xC3", "\xFF"})
    EXPECT_FALSE(this->codec.ToAnsi(text).lossless) << text;
  const CodecResult replaced = this->codec.ToAnsi("a😀b");
  ASSERT_FALSE(replaced.text.empty());
  EXPECT_EQ(replaced.text.front(), 'a');
  EXPECT_EQ(replaced.text.back(), 'b');
  // A lead byte without its trail byte, and a byte the code page never uses.
  for (const char* ansi : {"x\x81", "x\xFF"}) {
    const CodecResult broken = this->codec.ToUtf8(ansi);
    EXPECT_FALSE(broken.lossless) << ansi;
    EXPECT_EQ(broken.text.substr(0, 1), "x") << ansi;
  }
}

REGISTER_TYPED_TEST_SUITE_P(TextCodecContract, ConvertsWhatTheCodePageHoldsBothWays,
                            ReportsWhatTheCodePageCannotHold);

}  // namespace tallyra::contracts
