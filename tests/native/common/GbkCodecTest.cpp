#include "common/posix/GbkCodec.h"

#include <gtest/gtest.h>

namespace tallyra {
namespace {

TEST(GbkCodec, ConvertsBothWays) {
  GbkCodec codec;
  auto ansi = codec.ToAnsi("网络已连接 OK");
  EXPECT_TRUE(ansi.lossless);
  EXPECT_EQ(ansi.text, "\xCD\xF8\xC2\xE7\xD2\xD1\xC1\xAC\xBD\xD3 OK");
  auto back = codec.ToUtf8(ansi.text);
  EXPECT_TRUE(back.lossless);
  EXPECT_EQ(back.text, "网络已连接 OK");
}

TEST(GbkCodec, ReportsWhatTheCodePageCannotHold) {
  GbkCodec codec;
  auto ansi = codec.ToAnsi("a😀b");
  EXPECT_FALSE(ansi.lossless);
  EXPECT_EQ(ansi.text, "a?b");
  auto broken = codec.ToUtf8("x\xFF");
  EXPECT_FALSE(broken.lossless);
  EXPECT_EQ(broken.text.substr(0, 1), "x");
}

}  // namespace
}  // namespace tallyra
