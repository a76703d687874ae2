/*
 * Tests the ANSI codec on a machine whose code page must be 936: a character outside that code
 * page converts lossily, and the shared text-codec contract runs against it.
 */
#include "common/win32/AnsiCodec.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/contracts/TextCodecContract.h"

namespace tallyra::win32 {
namespace {

TEST(AnsiCodec, TheTestSystemUsesCodePage936) { EXPECT_EQ(GetACP(), 936u); }

TEST(AnsiCodec, ReplacesACharacterOutsideTheCodePage) {
  AnsiCodec codec;
  EXPECT_FALSE(codec.ToAnsi("ä").lossless);
}

}  // namespace
}  // namespace tallyra::win32

namespace tallyra::contracts {

INSTANTIATE_TYPED_TEST_SUITE_P(Ansi, TextCodecContract, win32::AnsiCodec);

}  // namespace tallyra::contracts
