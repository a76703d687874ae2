// Failures that cost the user data are told where the user looks: the
// event log every time, the alert pop-up the first time of each kind, also
// while pop-ups are silenced, and never as a box that waits for an answer.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/native/core/SessionFixture.h"

namespace tallyra::core {
namespace {

constexpr const char* kReplaced =
    "上网记录数据库C:\\Tallyra\\data\\conn.dat已损坏，无法使用。原文件已改名（名称后加日期）"
    "保留在同一文件夹，已新建数据库继续记录。";
constexpr const char* kMended = "上网记录数据库C:\\Tallyra\\data\\conn.dat中缺少的列已补上。";
constexpr const char* kNotStored =
    "本次上网记录暂未保存：数据库正被其他程序占用或无法写入，稍后自动补存";

class FaultNoticeTest : public SessionTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Ini().WriteBool("Options", "DisPopup", true)); }

  void Session() {
    Connect();
    TickAfter(5'000);
    Disconnect();
  }
  long AlertsShown() const {
    return std::count(view.log.begin(), view.log.end(), "alert popup show") +
           std::count(view.log.begin(), view.log.end(), "alert popup show until clicked");
  }
  bool InEventLog(const std::string& text) const {
    const auto texts = EventTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

TEST_F(FaultNoticeTest, EachKindPopsUpOnceAndIsLoggedEveryTime) {
  struct Case {
    StoreOutcome outcome;
    RecordsRepair repair;
    const char* text;
  };
  const Case cases[] = {
      {StoreOutcome::Done, RecordsRepair::DatabaseReplaced, kReplaced},
      {StoreOutcome::Done, RecordsRepair::ColumnsAdded, kMended},
  };
  Logic();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    store.outcome = c.outcome;
    store.repair = c.repair;
    view.log.clear();
    window.events.clear();
    Session();
    EXPECT_EQ(AlertsShown(), 1);
    EXPECT_EQ(window.titles[Popup::Alert], "Tallyra提醒您");
    EXPECT_EQ(window.texts[Popup::Alert], c.text);
    EXPECT_TRUE(InEventLog(c.text));

    view.log.clear();
    window.events.clear();
    Session();
    EXPECT_EQ(AlertsShown(), 0);
    EXPECT_TRUE(InEventLog(c.text));
  }
  EXPECT_EQ(Recorded(), 4);
}

// Told when the store starts refusing, not at each try while it refuses.
TEST_F(FaultNoticeTest, ARefusedRowPopsUpOnceAndIsLoggedAgainOnlyAfterTheStoreTookRowsAgain) {
  store.outcome = StoreOutcome::Failed;
  Session();
  EXPECT_EQ(AlertsShown(), 1);
  EXPECT_EQ(window.texts[Popup::Alert], kNotStored);
  view.log.clear();
  window.events.clear();
  Session();
  EXPECT_EQ(AlertsShown(), 0);
  EXPECT_FALSE(InEventLog(kNotStored));

  store.outcome = StoreOutcome::Done;
  Session();
  store.outcome = StoreOutcome::Failed;
  window.events.clear();
  Session();
  EXPECT_EQ(AlertsShown(), 0);
  EXPECT_TRUE(InEventLog(kNotStored));
}

// The disconnect's own notice comes after the store's failure when the
// store answers at once, and before it when the store takes its time: the
// fault stays in both orders until the user has clicked it.
TEST_F(FaultNoticeTest, AFaultStaysUntilClickedOrReplacedByAnotherFault) {
  ASSERT_TRUE(Ini().WriteBool("Options", "DisPopup", false));
  store.outcome = StoreOutcome::Failed;
  Session();
  EXPECT_EQ(window.texts[Popup::Alert], kNotStored);
  EXPECT_TRUE(Logged("alert popup show until clicked"));

  view.log.clear();
  Connect();
  EXPECT_FALSE(Logged("alert popup show"));
  EXPECT_EQ(window.texts[Popup::Alert], kNotStored);

  Logic().Popups().ShowFault(kMended);
  EXPECT_EQ(window.texts[Popup::Alert], kMended);

  Logic().Popups().OnAlertClicked();
  Disconnect();
  EXPECT_TRUE(Logged("alert popup show"));
  EXPECT_NE(window.texts[Popup::Alert].find("网络已断开"), std::string::npos);
}

TEST_F(FaultNoticeTest, AtStartARepairIsTold) {
  store.repair = RecordsRepair::DatabaseReplaced;
  WindowLifeTest::Logic().Life().RunCreationSequence();
  EXPECT_EQ(AlertsShown(), 1);
  EXPECT_EQ(window.texts[Popup::Alert], kReplaced);
  EXPECT_TRUE(InEventLog(kReplaced));
}

TEST_F(FaultNoticeTest, AStoreThatCannotOpenAtStartIsNotTold) {
  store.outcome = StoreOutcome::NoLibrary;
  WindowLifeTest::Logic().Life().RunCreationSequence();
  EXPECT_EQ(AlertsShown(), 0);
  EXPECT_EQ(EventTexts().size(), 1u);  // the start line
}

}  // namespace
}  // namespace tallyra::core
