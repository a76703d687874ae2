#include "common/Utf8Text.h"

#include <gtest/gtest.h>

namespace tallyra {
namespace {

TEST(Utf8Check, TellsUtf8FromOtherBytes) {
  EXPECT_TRUE(IsValidUtf8("plain 宋体 \xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsValidUtf8("\xCB\xCE\xCC\xE5"));  // 宋体 in GBK
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE5\xAE"));          // cut short
}

}  // namespace
}  // namespace tallyra
