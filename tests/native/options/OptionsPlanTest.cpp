// The traffic allowance's page: what it shows, its checks and what OK
// stores, the provider's figure as a correction beside the raw totals.
#include "tests/native/options/OptionsFixture.h"

namespace tallyra::options {
namespace {

constexpr std::int64_t kMB = 1'048'576;

TEST_F(OptionsTest, ThePlanPageShowsTheSettingsAndTheCountedMonthTraffic) {
  PutIni(
      "[Options]\r\nTrafficLimit=2048\r\nTrafficCount=1\r\nTrafficHint=50,90\r\n"
      "HangUpAtLimit=1\r\nTrafficAdjust=524288\r\nTotalIn=1048576\r\nTotalOut=999\r\n");
  Open();
  EXPECT_EQ(dialog.texts[TextField::TrafficLimit], "2048");
  EXPECT_EQ(dialog.texts[TextField::TrafficHint], "50,90");
  // Received only, plus the correction: 1.5 MB.
  EXPECT_EQ(dialog.texts[TextField::ProviderFigure], "1.5");
  EXPECT_TRUE(dialog.checks[CheckBox::ReceivedOnly]);
  EXPECT_TRUE(dialog.checks[CheckBox::HangUpAtLimit]);
}

TEST_F(OptionsTest, OkStoresThePlanAndTheProvidersFigureAsADifferenceLeavingTheTotals) {
  PutIni("[Options]\r\nTotalIn=1048576\r\nTotalOut=524288\r\n");
  dialog.whileShown = [this] {
    Type(TextField::TrafficLimit, "2");
    Type(TextField::TrafficHint, "70,90");
    Type(TextField::ProviderFigure, "1.75");
    presenter.OnChecked(CheckBox::HangUpAtLimit, true);
    return presenter.OnOk();
  };
  Start();
  presenter.ShowOptions();

  EXPECT_TRUE(dialog.warnings.empty());
  EXPECT_EQ(Option("TrafficLimit"), "2");
  EXPECT_EQ(Option("TrafficCount"), "0");
  EXPECT_EQ(Option("TrafficHint"), "70,90");
  EXPECT_EQ(Option("HangUpAtLimit"), "1");
  EXPECT_EQ(Option("TrafficAdjust"), std::to_string(kMB / 4));
  EXPECT_EQ(Option("TotalIn"), "1048576");
  EXPECT_EQ(Option("TotalOut"), "524288");
}

TEST_F(OptionsTest, TheProvidersFigureIsStoredOnlyWhenChangedAndOffline) {
  PutIni("[Options]\r\nTotalIn=1000\r\nTrafficAdjust=5\r\n");
  // Left as shown (rounded to 0 MB), it keeps the correction as it is.
  dialog.whileShown = [this] { return presenter.OnOk(); };
  Start();
  presenter.ShowOptions();
  EXPECT_EQ(Option("TrafficAdjust"), "5");

  // Online the field is off: what it holds is neither checked nor stored.
  Logic().Session().OnConnected(-1);
  dialog.whileShown = [this] {
    presenter.FollowOnlineState();
    EXPECT_FALSE(dialog.usedTimeEditable);
    Type(TextField::ProviderFigure, "abc");
    return presenter.OnOk();
  };
  presenter.ShowOptions();
  EXPECT_TRUE(dialog.warnings.empty());
  EXPECT_EQ(Option("TrafficAdjust"), "5");
}

TEST_F(OptionsTest, ABadPlanFieldIsNamedOnItsPageAndNothingIsWritten) {
  struct Case {
    TextField field;
    std::string text;
    std::string_view message;
  } cases[] = {
      {TextField::TrafficLimit, "", text::kBadTrafficLimit},
      {TextField::TrafficLimit, "-1", text::kBadTrafficLimit},
      {TextField::TrafficLimit, "1073741825", text::kBadTrafficLimit},
      {TextField::TrafficHint, "95,80", text::kBadTrafficHint},
      {TextField::TrafficHint, "0,50", text::kBadTrafficHint},
      {TextField::TrafficHint, "80,100", text::kBadTrafficHint},
      {TextField::TrafficHint, "80,", text::kBadTrafficHint},
      {TextField::ProviderFigure, "-2", text::kBadProviderFigure},
      {TextField::ProviderFigure, "1,5", text::kBadProviderFigure},
  };
  PutIni("[Options]\r\nTotalIn=7\r\n");
  Open();
  const auto before = File("C:\\Tallyra\\Tallyra.ini");
  for (const Case& c : cases) {
    presenter.Fill();
    dialog.warnings.clear();
    dialog.page.reset();
    Type(TextField::SaveInterval, "1");  // a good change elsewhere is not written either
    Type(c.field, c.text);
    EXPECT_FALSE(presenter.OnOk()) << c.text;
    EXPECT_EQ(dialog.warnings, std::vector<std::string>{std::string(c.message)}) << c.text;
    EXPECT_EQ(dialog.page, OptionsPage::TrafficPlan);
    EXPECT_EQ(dialog.focus, c.field);
    EXPECT_EQ(File("C:\\Tallyra\\Tallyra.ini"), before);

    // Leaving the field gives the same message.
    dialog.warnings.clear();
    presenter.OnFieldLeft(c.field);
    EXPECT_EQ(dialog.warnings.size(), 1u) << c.text;
  }
  // An empty warning list is taken: only the notice at 100 %.
  presenter.Fill();
  Type(TextField::TrafficHint, "");
  EXPECT_TRUE(presenter.OnOk());
  EXPECT_EQ(Option("TrafficHint"), "");
}

}  // namespace
}  // namespace tallyra::options
