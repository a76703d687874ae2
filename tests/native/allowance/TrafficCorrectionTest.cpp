// The provider's figure becomes TrafficAdjust, kept apart from the raw
// month totals, and goes back to 0 in a new month.
#include "tallyra/allowance/TrafficCorrection.h"

#include <gtest/gtest.h>

#include "common/fakes/MemoryFileSystem.h"
#include "common/posix/GbkCodec.h"

namespace tallyra::allowance {
namespace {

// One megabyte in bytes. Both the provider's figure and the field text use this unit.
constexpr std::int64_t kMB = 1048576;

TEST(TrafficCorrectionTest, TheProvidersFigureIsReadInMegabytes) {
  EXPECT_EQ(ParseProviderFigure("100"), 100 * kMB);
  // Decimals are accepted and surrounding spaces are trimmed: 1.5 MB becomes 1572864 bytes. Signs,
  // exponents, hex, commas and words are all refused.
  EXPECT_EQ(ParseProviderFigure(" 1.5 "), kMB * 3 / 2);
  EXPECT_EQ(ParseProviderFigure("0"), 0);
  for (const char* bad : {"", " ", "-1", "1e3", "inf", "nan", "0x10", "1,5", "1.2.3", "abc"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseProviderFigure(bad), std::nullopt);
  }
  EXPECT_EQ(ParseProviderFigure("99999999999"), std::nullopt);  // beyond any allowance
}

TEST(TrafficCorrectionTest, TheFieldShowsTheCountedFigureInMegabytes) {
  // Shown in megabytes with only the digits needed: half a megabyte is "0.5".
  EXPECT_EQ(ProviderFigureText(0), "0");
  EXPECT_EQ(ProviderFigureText(kMB / 2), "0.5");
  EXPECT_EQ(ProviderFigureText(1637 * kMB + kMB / 4), "1637.25");
}

TEST(TrafficCorrectionTest, TheAdjustmentMakesTheCountedTrafficTheProvidersFigure) {
  const MonthTraffic raw{.bytesIn = 900 * kMB, .bytesOut = 100 * kMB};
  TrafficPlan plan;
  // Counting received and sent, the raw total is 900 + 100 = 1000 MB. A provider figure of 1100 MB
  // therefore gives +100 MB.
  plan.adjustBytes = AdjustmentFor(1100 * kMB, raw, plan.count);
  EXPECT_EQ(plan.adjustBytes, 100 * kMB);
  EXPECT_EQ(CountedTraffic(raw, plan), 1100 * kMB);

  plan.count = TrafficCount::ReceivedOnly;
  // Counting received only, the raw total is 900 MB. A figure of 850 MB gives −50 MB.
  plan.adjustBytes = AdjustmentFor(850 * kMB, raw, plan.count);
  EXPECT_EQ(plan.adjustBytes, -50 * kMB);
  EXPECT_EQ(CountedTraffic(raw, plan), 850 * kMB);
}

class StoredCorrectionTest : public ::testing::Test {
 protected:
  static constexpr char kPath[] = "C:\\Tallyra\\Tallyra.ini";
  fakes::MemoryFileSystem files;
  fakes::InProcessLocks locks;
  GbkCodec codec;
  IniFile file{{files, locks, codec}, kPath};
};

TEST_F(StoredCorrectionTest, TheCorrectionIsStoredBesideTheRawTotalsAndClearedInANewMonth) {
  files.Put(kPath, "[Options]\r\nTotalIn=943718400\r\nTotalOut=104857600\r\n");
  // −52428800 is −50 MB. The key is added after the existing ones in [Options], and the raw totals
  // are left untouched.
  ASSERT_TRUE(StoreAdjustment(file, -52428800));
  EXPECT_EQ(files.ReadFile(kPath),
            "[Options]\r\nTotalIn=943718400\r\nTotalOut=104857600\r\nTrafficAdjust=-52428800\r\n");

  TrafficPlan plan;
  plan.adjustBytes = -52428800;
  // Clearing sets the plan's adjustBytes to 0 and stores "0" rather than removing the key.
  ASSERT_TRUE(ClearAdjustment(file, plan));
  EXPECT_EQ(plan.adjustBytes, 0);
  EXPECT_EQ(file.ReadString("Options", "TrafficAdjust", ""), "0");
  EXPECT_EQ(file.ReadString("Options", "TotalIn", ""), "943718400");
}

TEST_F(StoredCorrectionTest, AFailedWriteIsSaid) {
  // With every write failing, StoreAdjustment reports false.
  files.failWrites = true;
  EXPECT_FALSE(StoreAdjustment(file, 5));
}

}  // namespace
}  // namespace tallyra::allowance
