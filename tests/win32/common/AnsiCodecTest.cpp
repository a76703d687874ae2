#include "common/win32/AnsiCodec.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace tallyra::win32 {
namespace {

TEST(AnsiCodec, TheTestSystemUsesCodePage936) { EXPECT_EQ(GetACP(), 936u); }

TEST(AnsiCodec, ConvertsBothWays) {
  AnsiCodec codec;
  auto ansi = codec.ToAnsi("网络已连接 OK");
  EXPECT_TRUE(ansi.lossless);
  EXPECT_EQ(ansi.text, "\xCD\xF8\xC2\xE7\xD2\xD1\xC1\xAC\xBD\xD3 OK");
  auto back = codec.ToUtf8(ansi.text);
  EXPECT_TRUE(back.lossless);
  EXPECT_EQ(back.text, "网络已连接 OK");
  EXPECT_TRUE(codec.ToAnsi("").lossless);
}

TEST(AnsiCodec, ReportsWhatTheCodePageCannotHold) {
  AnsiCodec codec;
  // Characters outside the code page, and UTF-8 that is not valid.
  for (const char* text : {"a😀b", "한국", "ä", "x\xC3", "\xFF"})
    EXPECT_FALSE(codec.ToAnsi(text).lossless) << text;
  auto replaced = codec.ToAnsi("a😀b");
  EXPECT_EQ(replaced.text.front(), 'a');
  EXPECT_EQ(replaced.text.back(), 'b');
  auto broken = codec.ToUtf8("x\x81");  // a lead byte without its trail byte
  EXPECT_FALSE(broken.lossless);
  EXPECT_EQ(broken.text.substr(0, 1), "x");
}

}  // namespace
}  // namespace tallyra::win32
