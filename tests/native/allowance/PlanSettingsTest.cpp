// The plan's settings from their stored texts: defaults for absent keys,
// and each unusable value replaced by its default with one event-log line.
#include "tallyra/allowance/PlanSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fakes/MemoryFileSystem.h"
#include "common/posix/GbkCodec.h"

namespace tallyra::allowance {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// With every key absent, ReadPlan gives the defaults and writes no log line.
TEST(PlanSettingsTest, AbsentKeysMeanNoTrafficAllowance) {
  const PlanReading reading = ReadPlan({});
  EXPECT_FALSE(reading.plan.HasLimit());
  EXPECT_EQ(reading.plan.count, TrafficCount::ReceivedAndSent);
  EXPECT_THAT(reading.plan.hintLevels, ElementsAre(80, 95));
  EXPECT_EQ(reading.plan.adjustBytes, 0);
  EXPECT_FALSE(reading.plan.hangUpAtLimit);
  EXPECT_THAT(reading.logLines, IsEmpty());
}

TEST(PlanSettingsTest, UsableValuesAreTaken) {
  // The limit is read in megabytes after trimming spaces, so " 2 " becomes 2×1048576 bytes. Hint
  // levels are taken with or without spaces after the commas.
  const PlanReading reading = ReadPlan({.trafficLimit = " 2 ",
                                        .trafficCount = "1",
                                        .trafficHint = "50, 75,90",
                                        .trafficAdjust = "-1048576",
                                        .hangUpAtLimit = "1"});
  EXPECT_EQ(reading.plan.limitBytes, 2 * 1048576);
  EXPECT_EQ(reading.plan.count, TrafficCount::ReceivedOnly);
  EXPECT_THAT(reading.plan.hintLevels, ElementsAre(50, 75, 90));
  EXPECT_EQ(reading.plan.adjustBytes, -1048576);
  EXPECT_TRUE(reading.plan.hangUpAtLimit);
  EXPECT_THAT(reading.logLines, IsEmpty());
}

// A key that is present but empty is not the same as an absent one: it gives no hint levels at
// all, and nothing is logged.
TEST(PlanSettingsTest, AnEmptyHintListMeansOnlyTheUsedUpNotice) {
  const PlanReading reading = ReadPlan({.trafficHint = ""});
  EXPECT_THAT(reading.plan.hintLevels, IsEmpty());
  EXPECT_THAT(reading.logLines, IsEmpty());
}

// A stored text and the single log line it should produce.
struct BadValue {
  PlanTexts texts;
  std::string line;
};

TEST(PlanSettingsTest, AnUnusableValueTakesItsDefaultWithOneLine) {
  // Two kinds of message appear. One is for texts that do not parse: units, decimals, hints not
  // strictly rising, a trailing comma, or another separator. The other is for numbers that parse
  // but fall out of range: a negative or too-large limit, a count of 2, hint levels of 0 or 100,
  // or the largest 64-bit value as the adjustment.
  const BadValue cases[] = {
      {{.trafficLimit = "2MB"}, "Tallyra.ini中的TrafficLimit=2MB无法识别，改用默认值0"},
      {{.trafficLimit = "-5"}, "Tallyra.ini中的TrafficLimit=-5超出范围，改用默认值0"},
      {{.trafficLimit = "99999999999"},
       "Tallyra.ini中的TrafficLimit=99999999999超出范围，改用默认值0"},
      {{.trafficCount = "2"}, "Tallyra.ini中的TrafficCount=2超出范围，改用默认值0"},
      {{.trafficHint = "95,80"}, "Tallyra.ini中的TrafficHint=95,80无法识别，改用默认值80,95"},
      {{.trafficHint = "80,80"}, "Tallyra.ini中的TrafficHint=80,80无法识别，改用默认值80,95"},
      {{.trafficHint = "80,"}, "Tallyra.ini中的TrafficHint=80,无法识别，改用默认值80,95"},
      {{.trafficHint = "80;95"}, "Tallyra.ini中的TrafficHint=80;95无法识别，改用默认值80,95"},
      {{.trafficHint = "50,100"}, "Tallyra.ini中的TrafficHint=50,100超出范围，改用默认值80,95"},
      {{.trafficHint = "0,50"}, "Tallyra.ini中的TrafficHint=0,50超出范围，改用默认值80,95"},
      {{.trafficAdjust = "1.5"}, "Tallyra.ini中的TrafficAdjust=1.5无法识别，改用默认值0"},
      {{.trafficAdjust = "9223372036854775807"},
       "Tallyra.ini中的TrafficAdjust=9223372036854775807超出范围，改用默认值0"},
      {{.hangUpAtLimit = "yes"}, "Tallyra.ini中的HangUpAtLimit=yes无法识别，改用默认值0"},
  };
  // A default-built TrafficPlan is the reference for every field after a bad value.
  const TrafficPlan defaults;
  for (const BadValue& bad : cases) {
    SCOPED_TRACE(bad.line);
    const PlanReading reading = ReadPlan(bad.texts);
    // Each bad value produces exactly one line and no more.
    EXPECT_THAT(reading.logLines, ElementsAre(bad.line));
    EXPECT_EQ(reading.plan.limitBytes, defaults.limitBytes);
    EXPECT_EQ(reading.plan.count, defaults.count);
    EXPECT_EQ(reading.plan.hintLevels, defaults.hintLevels);
    EXPECT_EQ(reading.plan.adjustBytes, defaults.adjustBytes);
    EXPECT_EQ(reading.plan.hangUpAtLimit, defaults.hangUpAtLimit);
  }
}

TEST(PlanSettingsTest, TextsComeFromTheOptionsSectionTellingAbsentFromEmpty) {
  fakes::MemoryFileSystem files;
  fakes::InProcessLocks locks;
  GbkCodec codec;
  // TotalIn sits in the same section but is not a plan key, so reading it has no effect on the
  // texts.
  files.Put("C:\\Tallyra\\Tallyra.ini",
            "[Options]\r\nTrafficLimit=2048\r\nTrafficHint=\r\nTotalIn=5\r\n");
  const IniFile file{{files, locks, codec}, "C:\\Tallyra\\Tallyra.ini"};
  const PlanTexts texts = ReadPlanTexts(file);
  EXPECT_EQ(texts.trafficLimit, "2048");
  // An empty TrafficHint= comes back as an empty string, while absent keys come back as nullopt.
  EXPECT_EQ(texts.trafficHint, "");
  EXPECT_EQ(texts.trafficCount, std::nullopt);
  EXPECT_EQ(texts.trafficAdjust, std::nullopt);
  EXPECT_EQ(texts.hangUpAtLimit, std::nullopt);
}

}  // namespace
}  // namespace tallyra::allowance
