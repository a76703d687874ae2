// OK: one replacement of Tallyra.ini, the registry, the lists and what the
// main window applies; Cancel: nothing.
#include "tallyra/core/Formatters.h"
#include "tests/native/options/OptionsFixture.h"

namespace tallyra::options {
namespace {

// The toolbar picture is written to two values under this key, BackBitmapShell and BackBitmap.
constexpr const char* kToolbar = "Software\\Microsoft\\Internet Explorer\\Toolbar";
constexpr const char* kPolicies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

TEST_F(OptionsTest, OkWritesEveryEditedValueInOneReplacementAndTheMainWindowReloads) {
  // The [Block] section and the unrelated SkinPath and Speed keys must survive the rewrite.
  PutIni("[Options]\r\nSkinPath=default\r\nSpeed=700\r\nAllTime=100\r\n[Block]\r\nAd=3\r\n");
  files.Put(kUrlTxt, "ads\r\n");
  files.Put(kServersTxt, "a.example\r\n");
  dialog.whileShown = [this] {
    Type(TextField::SaveInterval, "30");
    Type(TextField::MaxEvent, "7");
    Type(TextField::MaxUrl, "9");
    Type(TextField::BillingDay, "31");
    Type(TextField::Allowance, "80");
    Type(TextField::UsedTime, "7200");
    Type(TextField::WarningLead, "5");
    dialog.chosenPath = "D:\\程序\\拨号.exe";
    presenter.OnChooseStartupProgram();
    dialog.chosenPath = "D:\\bg.bmp";
    presenter.OnChooseToolbarPicture();
    presenter.OnConnectionTypeChosen(1);
    for (CheckBox box :
         {CheckBox::Autostart, CheckBox::SilencePopups, CheckBox::HideIcon, CheckBox::RegistryLock})
      presenter.OnChecked(box, true);
    // Unchecking Metering stores EnabledTimer=0.
    for (CheckBox box : {CheckBox::Metering, CheckBox::AutoSyncTime, CheckBox::AllowStartupProgram})
      presenter.OnChecked(box, false);
    Type(TextField::Keyword, "弹窗");
    presenter.OnInsertKeyword();
    Type(TextField::TimeServer, "b.example");
    presenter.OnAddServer();
    presenter.OnServerCheckClicked(1);
    return presenter.OnOk();
  };
  Start();
  const int writesBefore = files.writes;
  presenter.ShowOptions();

  EXPECT_TRUE(dialog.warnings.empty());
  // Tallyra.ini, url.txt and timeserv.txt, each replaced once.
  EXPECT_EQ(files.writes - writesBefore, 3);
  // Keys already in the file keep their place, and new keys follow them. HintTime is 5 minutes ×
  // 60 = 300, and Month holds the month end for billing day 31.
  EXPECT_EQ(Ini().ReadSectionValues("Options"),
            (std::vector<std::pair<std::string, std::string>>{{"SkinPath", "default"},
                                                              {"Speed", "700"},
                                                              {"AllTime", "7200"},
                                                              {"Month", "2024/3/31"},
                                                              {"StartupProc", "D:\\程序\\拨号.exe"},
                                                              {"DisPopup", "1"},
                                                              {"AutoStartup", "0"},
                                                              {"EnabledTimer", "0"},
                                                              {"HideProc", "1"},
                                                              {"AutoSyncTime", "0"},
                                                              {"TimeLimit", "80"},
                                                              {"ISP", "31"},
                                                              {"Interval", "30"},
                                                              {"ServId", "1"},
                                                              {"Mode", "1"},
                                                              {"MaxEvent", "7"},
                                                              {"MaxUrl", "9"},
                                                              {"HintTime", "300"},
                                                              {"TrafficLimit", "0"},
                                                              {"TrafficCount", "0"},
                                                              {"TrafficHint", "80,95"},
                                                              {"HangUpAtLimit", "0"}}));
  EXPECT_EQ(Ini().ReadString("Block", "Ad", ""), "3");
  EXPECT_EQ(*File(kUrlTxt), codec.ToAnsi("ads\r\n弹窗\r\n").text);
  EXPECT_EQ(*File(kServersTxt), "a.example\r\nb.example\r\n");
  EXPECT_EQ(RegistryText(RegistryRoot::CurrentUser, kUserRun, "TallyraXP-Horalis"),
            "\"C:\\Tallyra\\Tallyra.exe\"");
  EXPECT_EQ(RegistryText(RegistryRoot::CurrentUser, kToolbar, "BackBitmapShell"), "D:\\bg.bmp");
  EXPECT_EQ(RegistryText(RegistryRoot::CurrentUser, kToolbar, "BackBitmap"), "D:\\bg.bmp");
  EXPECT_EQ(registry.OpenKey(RegistryRoot::CurrentUser, kPolicies, false)
                ->ReadBool("DisableRegistryTools"),
            true);

  // Applied at once, then reloaded from the file.
  EXPECT_EQ(Logic().Month().BillingDay(), 31);
  EXPECT_EQ(Logic().Month().AllowanceSeconds(), 80 * 3600);
  EXPECT_EQ(Logic().Month().BaseSeconds(), 7200);
  EXPECT_EQ(Logic().Month().WarningLead(), 300);
  EXPECT_EQ(Logic().Session().SaveInterval(), 30);
  EXPECT_TRUE(Logic().Checks().Checked(core::Action::SilencePopups));
  EXPECT_TRUE(Logic().Checks().Checked(core::Action::HideTrayIcon));
  EXPECT_FALSE(view.trayIconVisible);
  EXPECT_FALSE(view.trayMouseEvents);
  EXPECT_FALSE(view.tickEnabled);
  // The progress bar's maximum is the allowance in seconds: 80 × 3600.
  EXPECT_EQ(view.progressMax, 80 * 3600);
  // The month now ends on the new billing day.
  EXPECT_EQ(Logic().Month().MonthEnd(), core::At(2024, 3, 31));
  EXPECT_EQ(view.labels[core::Label::MonthTime], core::FormatDuration(7200));
  // Remaining time is the allowance minus the stored 7200 used seconds.
  EXPECT_EQ(view.labels[core::Label::RemainingTime], core::FormatDuration(80 * 3600 - 7200));
}

TEST_F(OptionsTest, AnUnchangedBillingDayKeepsTheStoredMonthEnd) {
  PutIni("[Options]\r\nISP=5\r\nMonth=2024/4/5\r\n");
  Open();
  ASSERT_TRUE(presenter.OnOk());
  // Month is kept as stored when the billing day did not change.
  EXPECT_EQ(Option("Month"), "2024/4/5");
}

TEST_F(OptionsTest, CancelAfterEditingWritesNothingAndDoesNotReload) {
  PutIni("[Options]\r\nISP=21\r\n");
  files.Put(kUrlTxt, "ads\r\n");
  files.Put(kServersTxt, "a.example\r\nb.example\r\n");
  dialog.whileShown = [this] {
    Type(TextField::BillingDay, "5");
    Type(TextField::Keyword, "x");
    presenter.OnInsertKeyword();
    presenter.OnKeywordSelected(0);
    presenter.OnDeleteKeyword();
    presenter.OnServerSelected(0);
    presenter.OnDeleteServer();
    presenter.OnChecked(CheckBox::Autostart, true);
    // Returning false acts as Cancel, so none of the edits above may reach the files, registry or
    // running month.
    return false;
  };
  Start();
  const std::string iniBefore = *File(kIni);
  const int writesBefore = files.writes;
  presenter.ShowOptions();
  EXPECT_EQ(files.writes, writesBefore);
  EXPECT_EQ(*File(kIni), iniBefore);
  EXPECT_EQ(*File(kUrlTxt), "ads\r\n");
  EXPECT_EQ(*File(kServersTxt), "a.example\r\nb.example\r\n");
  EXPECT_FALSE(RegistryHas(RegistryRoot::CurrentUser, kUserRun, "TallyraXP-Horalis"));
  // The running billing day is still the stored 21, not the 5 typed.
  EXPECT_EQ(Logic().Month().BillingDay(), 21);
}

TEST_F(OptionsTest, UsedTimeIsStoredOnlyWhenOfflineAtOk) {
  StoreTotals(600);
  Open();
  // While offline, the typed used time replaces the stored total and the running month's base.
  Type(TextField::UsedTime, "9000");
  ASSERT_TRUE(presenter.OnOk());
  EXPECT_EQ(Option("AllTime"), "9000");
  EXPECT_EQ(Logic().Month().BaseSeconds(), 9000);

  presenter.Fill();
  Type(TextField::UsedTime, "1");
  // Online by the time OK is pressed: the month's time stays the session's.
  Logic().Session().OnConnected(-1);
  ASSERT_TRUE(presenter.OnOk());
  EXPECT_EQ(Option("AllTime"), "9000");
  EXPECT_EQ(Logic().Month().BaseSeconds(), 9000);

  presenter.Fill();
  EXPECT_FALSE(dialog.usedTimeEditable);
  // A field that cannot be edited cannot hold the save back either.
  Type(TextField::UsedTime, "bad");
  EXPECT_TRUE(presenter.OnOk());
}

TEST_F(OptionsTest, AutostartOnWritesTheUsersRunEntryAndOffRemovesBoth) {
  // An existing machine Run entry makes Autostart show as checked; "Other" must survive the
  // removal.
  PutRegistryText(RegistryRoot::LocalMachine, kMachineRun, "TallyraXP-Horalis", "C:\\old.exe");
  PutRegistryText(RegistryRoot::LocalMachine, kMachineRun, "Other", "C:\\other.exe");
  Open();
  EXPECT_TRUE(dialog.checks[CheckBox::Autostart]);
  ASSERT_TRUE(presenter.OnOk());
  // Leaving it checked writes the user's own Run entry.
  EXPECT_EQ(RegistryText(RegistryRoot::CurrentUser, kUserRun, "TallyraXP-Horalis"),
            "\"C:\\Tallyra\\Tallyra.exe\"");

  presenter.Fill();
  presenter.OnChecked(CheckBox::Autostart, false);
  ASSERT_TRUE(presenter.OnOk());
  // Unchecking removes the entry from both the user and the machine Run keys, and touches no other
  // value.
  EXPECT_FALSE(RegistryHas(RegistryRoot::CurrentUser, kUserRun, "TallyraXP-Horalis"));
  EXPECT_FALSE(RegistryHas(RegistryRoot::LocalMachine, kMachineRun, "TallyraXP-Horalis"));
  EXPECT_EQ(RegistryText(RegistryRoot::LocalMachine, kMachineRun, "Other"), "C:\\other.exe");
  EXPECT_TRUE(dialog.warnings.empty());

  presenter.Fill();
  // With both entries gone, the next fill shows Autostart off.
  EXPECT_FALSE(dialog.checks[CheckBox::Autostart]);
}

TEST_F(OptionsTest, AMachineRunEntryThatCannotBeRemovedIsReported) {
  PutRegistryText(RegistryRoot::LocalMachine, kMachineRun, "TallyraXP-Horalis", "C:\\old.exe");
  Open();
  presenter.OnChecked(CheckBox::Autostart, false);
  // Registry writes are blocked for the machine key only after Open, so loading still sees the
  // entry.
  registry.DenyWrites(RegistryRoot::LocalMachine, kMachineRun);
  // The save still succeeds; the failed removal comes back as one warning.
  EXPECT_TRUE(presenter.OnOk());
  ASSERT_EQ(dialog.warnings.size(), 1u);
  EXPECT_NE(dialog.warnings[0].find("无法删除所有用户的开机自动运行项"), std::string::npos);
  EXPECT_TRUE(RegistryHas(RegistryRoot::LocalMachine, kMachineRun, "TallyraXP-Horalis"));
}

TEST_F(OptionsTest, AnEmptyPictureClearsBothToolbarValuesAndTheLockIsWrittenOff) {
  PutRegistryText(RegistryRoot::CurrentUser, kToolbar, "BackBitmapShell", "C:\\bg.bmp");
  PutRegistryText(RegistryRoot::CurrentUser, kToolbar, "BackBitmap", "C:\\bg.bmp");
  Open();
  presenter.OnClearToolbarPicture();
  ASSERT_TRUE(presenter.OnOk());
  // An empty picture writes empty strings to both values, not deletions.
  EXPECT_EQ(RegistryText(RegistryRoot::CurrentUser, kToolbar, "BackBitmapShell"), "");
  EXPECT_EQ(RegistryText(RegistryRoot::CurrentUser, kToolbar, "BackBitmap"), "");
  // The registry lock box, left unchecked, is written as false.
  EXPECT_EQ(registry.OpenKey(RegistryRoot::CurrentUser, kPolicies, false)
                ->ReadBool("DisableRegistryTools"),
            false);
}

TEST_F(OptionsTest, AFailedIniWriteIsReportedAndNothingElseIsWrittenOrApplied) {
  StoreTotals(600);
  files.Put(kUrlTxt, "ads\r\n");
  Open();
  Type(TextField::UsedTime, "9000");
  Type(TextField::Keyword, "new");
  presenter.OnInsertKeyword();
  presenter.OnChecked(CheckBox::Autostart, true);
  presenter.OnChecked(CheckBox::SilencePopups, true);
  // Every file write fails from here on, starting with the replacement of Tallyra.ini.
  files.failWrites = true;
  EXPECT_FALSE(presenter.OnOk());
  ASSERT_EQ(dialog.warnings.size(), 1u);
  EXPECT_EQ(dialog.warnings[0], "无法保存设置：写入\"C:\\Tallyra\\Tallyra.ini\"失败");
  // The failed save leaves the running used time, the checks, the registry and url.txt as they
  // were before OK.
  EXPECT_EQ(Logic().Month().BaseSeconds(), 600);
  EXPECT_FALSE(Logic().Checks().Checked(core::Action::SilencePopups));
  EXPECT_FALSE(RegistryHas(RegistryRoot::CurrentUser, kUserRun, "TallyraXP-Horalis"));
  files.failWrites = false;
  EXPECT_EQ(*File(kUrlTxt), "ads\r\n");
}

}  // namespace
}  // namespace tallyra::options
