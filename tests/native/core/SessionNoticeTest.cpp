/*
 * Checks the usage part of the session notice. Whole hours of allowance are shown, so 5400 shows
 * as 1 hour. Online shows the month's used time when it is nonzero; offline shows the session's
 * time. The remainder, or the overtime, comes from allowance minus base. For example, 5400 minus
 * 7200 gives 30 minutes over.
 */
#include <gtest/gtest.h>

#include "tallyra/core/SessionNotice.h"

namespace tallyra::core {
namespace {

TEST(SessionNoticeTest, UsagePartOnlineAndOffline) {
  struct Case {
    std::int32_t allowance, base, session;
    bool online;
    std::string expected;
  };
  const Case cases[] = {
      {50 * 3600, 0, 0, true, "当前包月限时50小时\r\n本月还有50小时0分钟可用"},
      {50 * 3600, 60, 0, true, "当前包月限时50小时\r\n您已使用1分钟\r\n本月还有49小时59分钟可用"},
      {3600, 5400, 0, true, "当前包月限时1小时\r\n您已使用1小时30分钟\r\n超时30分钟！"},
      {3600, 3600, 0, true, "当前包月限时1小时\r\n您已使用1小时0分钟\r\n本月还有0分钟可用"},
      {0, 0, 0, true, "当前包月限时0小时\r\n本月还有0分钟可用"},
      {50 * 3600, 120, 120, false,
       "当前包月限时50小时\r\n本次使用2分钟\r\n本月还有49小时58分钟可用"},
      {5400, 7200, 60, false, "当前包月限时1小时\r\n本次使用1分钟\r\n超时30分钟！"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsageNotice({c.allowance, c.base, c.session}, c.online), c.expected);
  }
}

}  // namespace
}  // namespace tallyra::core
