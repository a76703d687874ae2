/*
 * Loads the options dialog's values into an OptionsForm and writes them back to three stores: the
 * settings INI file reached through the settings port, the registry, and two list files in the
 * program folder. Read collects the stored options, the list files, the traffic plan and the
 * registry flags in one pass. WriteSettings changes the INI document inside a single Update and
 * returns one bool. WriteAutostart, WriteSystemOptions and WriteLists return messages for the user
 * instead. A list that Read refused for its size is flagged in the form, so WriteLists skips it
 * and does not overwrite a file the dialog never showed.
 */
#include "tallyra/options/OptionsStore.h"

#include <algorithm>
#include <tuple>

#include "common/BillingMonth.h"
#include "common/Names.h"
#include "common/TextLines.h"
#include "tallyra/allowance/PlanKeys.h"
#include "tallyra/allowance/TrafficCorrection.h"
#include "tallyra/core/SettingsKeys.h"
#include "tallyra/core/StoredDate.h"
#include "tallyra/core/StoredOptions.h"

namespace tallyra::options {
namespace {

namespace ini = core::ini;

// The current user's Run key: a standard user cannot write the machine's.
constexpr std::string_view kUserRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Wraps the path in double quotes for the Run value, e.g. C:\Program Files\Tallyra.exe becomes
// "C:\Program Files\Tallyra.exe", so a path with spaces reads as one program.
std::string Quoted(std::string_view path) {
  std::string quoted(1, '"');
  quoted.append(path);
  quoted.push_back('"');
  return quoted;
}

// An entry counts as present only when the key opens and the value reads as non-empty text. A
// missing key, a missing value and an empty string all give false.
bool RunEntryPresent(Registry& registry, RegistryRoot root, std::string_view key) {
  auto run = registry.OpenKey(root, key, false, RegistryAccess::ReadOnly);
  return run && !run->ReadString(names::kRunValue).empty();
}

// Absent or unparsable text reads as 0, and a negative stored total is raised to 0, so the traffic
// correction is worked out against non-negative totals.
std::int64_t ByteTotal(const IniDocument& document, std::string_view key) {
  return std::max<std::int64_t>(
      0, ParseDecimal(document.Get(ini::kOptions, key).value_or("")).value_or(0));
}

// Joins the levels with commas and no spaces, e.g. {50, 80, 95} gives "50,80,95". An empty vector
// gives an empty string.
std::string LevelsText(const std::vector<int>& levels) {
  std::string text;
  for (int level : levels) {
    if (!text.empty()) text.push_back(',');
    text.append(std::to_string(level));
  }
  return text;
}

// The traffic allowance's page as Tallyra.ini sets it; the provider's figure
// is the month's counted traffic, correction included.
void ReadTrafficPlan(const IniFile& file, OptionsForm& form) {
  // Only the parsed plan is used here; any log lines ReadPlan produced for bad stored texts are
  // dropped.
  const auto plan = allowance::ReadPlan(allowance::ReadPlanTexts(file)).plan;
  // The limit is stored in bytes and shown in whole megabytes. Integer division drops any
  // remainder below one megabyte.
  form.Text(TextField::TrafficLimit) = std::to_string(plan.limitBytes / allowance::ini::kMegabyte);
  form.Text(TextField::TrafficHint) = LevelsText(plan.hintLevels);
  form.Checked(CheckBox::ReceivedOnly) = plan.count == allowance::TrafficCount::ReceivedOnly;
  form.Checked(CheckBox::HangUpAtLimit) = plan.hangUpAtLimit;
  const auto month = allowance::ReadMonthTraffic(file);
  // providerFigureRead keeps the text exactly as first shown. PlanFields compares the field
  // against it, so only a figure the user edited is checked and turned into a correction.
  form.providerFigureRead = allowance::ProviderFigureText(allowance::CountedTraffic(month, plan));
  form.Text(TextField::ProviderFigure) = form.providerFigureRead;
}

}  // namespace

OptionsStore::OptionsStore(OptionsStorePorts ports) : ports_(std::move(ports)) {}

// Plain concatenation, so ProgramFolder's result must already end with a separator for the name to
// land inside the folder.
std::string OptionsStore::FolderFile(std::string_view name) const {
  return ports_.settings.ProgramFolder() + std::string(name);
}

std::string OptionsStore::SettingsPath() const { return ports_.settings.IniPath(); }

// Bounds what the dialog loads, so an oversized file is reported and left out rather than filled
// into a list control.
std::optional<std::vector<std::string>> OptionsStore::ReadList(std::string_view name,
                                                               ListLimit limit,
                                                               OptionsForm& form) const {
  const std::string path = FolderFile(name);
  const auto bytes = ports_.files.ReadFile(path);
  // When ReadFile yields nothing, the list reads as empty rather than nullopt. The dialog then
  // shows an empty list, and WriteLists writes the file on save.
  if (!bytes) return std::vector<std::string>{};
  const std::size_t lines = CountLines(*bytes);
  // Both limits must hold. For keywords that means at most 100,000 lines and at most 4 MiB.
  if (lines <= limit.lines && bytes->size() <= limit.bytes)
    return DecodeLines(ports_.codec, *bytes);
  // The file size is rounded up to whole KB and the limit is shown rounded down. A 1025-byte file
  // shows as 2 KB, and the keyword limit 4 << 20 shows as 4096 KB.
  form.listsLeftAlone.push_back("\"" + path + "\"有" + std::to_string(lines) + "行、" +
                                std::to_string((bytes->size() + 1023) / 1024) +
                                " KB，超过了选项中列表的上限（" + std::to_string(limit.lines) +
                                "行、" + std::to_string(limit.bytes / 1024) +
                                " KB）：这里不显示它，保存时也不改动它。");
  return std::nullopt;
}

OptionsForm OptionsStore::Read() const {
  OptionsForm form;
  const core::StoredOptions stored = core::ReadStoredOptions(ports_.settings.Open());
  form.Text(TextField::StartupProgram) = stored.startupProc;
  // An empty stored startup program falls back to the dial client path that the settings store
  // reads.
  if (form.Text(TextField::StartupProgram).empty())
    form.Text(TextField::StartupProgram) = ports_.settings.ReadDialClientPath();
  form.Checked(CheckBox::AllowStartupProgram) = stored.autoStartup;
  form.Checked(CheckBox::AutoSyncTime) = stored.autoSyncTime;
  form.Checked(CheckBox::Metering) = stored.enabledTimer;
  form.Checked(CheckBox::HideIcon) = stored.hideProc;
  form.Text(TextField::Allowance) = std::to_string(stored.timeLimit);
  form.Text(TextField::BillingDay) = std::to_string(stored.isp);
  form.Text(TextField::SaveInterval) = std::to_string(stored.interval);

  auto keywords = ReadList(names::kUrlFile, kKeywordListLimit, form);
  // The left-alone flag is taken before the optional is moved out, and WriteLists reads it to skip
  // the file.
  form.keywordsLeftAlone = !keywords;
  form.keywords = std::move(keywords).value_or(std::vector<std::string>{});
  auto servers = ReadList(names::kTimeServerFile, kServerListLimit, form);
  form.serversLeftAlone = !servers;
  form.servers = std::move(servers).value_or(std::vector<std::string>{});
  // Gives one check per server, with at most one set. A negative or out-of-range servId leaves
  // every box clear, while selectedServer keeps the stored value and is written back unchanged.
  form.serverChecks.assign(form.servers.size(), false);
  form.selectedServer = stored.servId;
  if (form.selectedServer >= 0 &&
      static_cast<std::size_t>(form.selectedServer) < form.servers.size())
    form.serverChecks[static_cast<std::size_t>(form.selectedServer)] = true;

  // The warning lead is stored in seconds and shown in whole minutes with truncation, e.g. 150
  // seconds shows as 2.
  form.Text(TextField::WarningLead) = std::to_string(stored.hintTime / 60);
  form.Text(TextField::MaxEvent) = std::to_string(stored.maxEvent);
  form.Text(TextField::MaxUrl) = std::to_string(stored.maxUrl);
  form.connectionType = stored.mode;
  // Opens the settings file a second time, because the traffic plan reads its own keys from the
  // file, not from StoredOptions.
  ReadTrafficPlan(ports_.settings.Open(), form);

  Registry& registry = ports_.registry;
  // Only the shell value is read back, although WriteSystemOptions writes the same picture to two
  // values.
  if (auto toolbar = registry.OpenKey(RegistryRoot::CurrentUser, names::kToolbarKey, false,
                                      RegistryAccess::ReadOnly))
    form.Text(TextField::ToolbarPicture) = toolbar->ReadString(names::kToolbarBackBitmapShellValue);
  if (auto policies = registry.OpenKey(RegistryRoot::CurrentUser, names::kSystemPoliciesKey, false,
                                       RegistryAccess::ReadOnly))
    form.Checked(CheckBox::RegistryLock) =
        policies->ReadBool(names::kDisableRegistryToolsValue).value_or(false);
  // Autostart shows as on if either the user's or the machine's Run key has the entry.
  // WriteAutostart(false) clears both for the same reason.
  form.Checked(CheckBox::Autostart) =
      RunEntryPresent(registry, RegistryRoot::CurrentUser, kUserRunKey) ||
      RunEntryPresent(registry, RegistryRoot::LocalMachine, names::kRunKey);
  return form;
}

bool OptionsStore::WriteSettings(const OptionsForm& form, const OptionNumbers& numbers) {
  IniFile file = ports_.settings.Open();
  // The new billing month is worked out from today's date before the document is opened for
  // update. It is used only when the billing day changed.
  const auto newMonth = BillingMonthOf(ports_.clock.Now().Date(), numbers.billingDay);
  return file.Update([&](IniDocument& document) {
    const auto storedDay = ParseDecimal(document.Get(ini::kOptions, ini::kIsp).value_or(""));
    // A missing or unparsable stored day counts as kDefaultIsp. A form carrying that same day is
    // therefore not a change.
    const bool dayChanged = storedDay.value_or(ini::kDefaultIsp) != numbers.billingDay;
    const auto set = [&](std::string_view key, std::string_view value) {
      return document.Set(ini::kOptions, key, file.Encode(document, value));
    };
    const auto setNumber = [&](std::string_view key, std::int64_t value) {
      return set(key, std::to_string(value));
    };
    const auto setBool = [&](std::string_view key, CheckBox box) {
      return set(key, form.Checked(box) ? "1" : "0");
    };
    // Each later step calls the setter first and combines the result with ok afterwards. Every key
    // is attempted even after an earlier failure, and ok ends false if any one failed.
    bool ok = set(ini::kStartupProc, form.Text(TextField::StartupProgram));
    ok = setBool(ini::kDisPopup, CheckBox::SilencePopups) && ok;
    ok = setBool(ini::kAutoStartup, CheckBox::AllowStartupProgram) && ok;
    ok = setBool(ini::kEnabledTimer, CheckBox::Metering) && ok;
    ok = setBool(ini::kHideProc, CheckBox::HideIcon) && ok;
    ok = setBool(ini::kAutoSyncTime, CheckBox::AutoSyncTime) && ok;
    ok = setNumber(ini::kTimeLimit, numbers.allowanceHours) && ok;
    ok = setNumber(ini::kIsp, numbers.billingDay) && ok;
    ok = setNumber(ini::kInterval, numbers.saveInterval) && ok;
    ok = setNumber(ini::kServId, form.selectedServer) && ok;
    ok = setNumber(ini::kMode, form.connectionType) && ok;
    ok = setNumber(ini::kMaxEvent, numbers.maxEvent) && ok;
    ok = setNumber(ini::kMaxUrl, numbers.maxUrl) && ok;
    // AllTime is touched only when the caller supplied a used time. Otherwise the stored total
    // stays as it is.
    if (numbers.usedSeconds) ok = setNumber(ini::kAllTime, *numbers.usedSeconds) && ok;
    ok = setNumber(ini::kHintTime, numbers.warningLeadSeconds) && ok;
    namespace plan = allowance::ini;
    const auto count = form.Checked(CheckBox::ReceivedOnly)
                           ? allowance::TrafficCount::ReceivedOnly
                           : allowance::TrafficCount::ReceivedAndSent;
    ok = setNumber(plan::kTrafficLimit, numbers.plan.trafficLimitMb) && ok;
    // The count mode is stored as the enum's integer value.
    ok = setNumber(plan::kTrafficCount, static_cast<int>(count)) && ok;
    ok = set(plan::kTrafficHint, form.Text(TextField::TrafficHint)) && ok;
    ok = setBool(plan::kHangUpAtLimit, CheckBox::HangUpAtLimit) && ok;
    // The correction is measured against TotalIn and TotalOut as they stand in this same document.
    // Those two keys are read here and are not written.
    if (numbers.plan.providerBytes) {
      const allowance::MonthTraffic month{ByteTotal(document, ini::kTotalIn),
                                          ByteTotal(document, ini::kTotalOut)};
      ok = setNumber(plan::kTrafficAdjust,
                     allowance::AdjustmentFor(*numbers.plan.providerBytes, month, count)) &&
           ok;
    }
    // The month end moves only when the day changed and BillingMonthOf produced a month. It is
    // formatted with the user's regional short date pattern.
    if (dayChanged && newMonth)
      ok = set(ini::kMonth,
               core::FormatStoredDate(newMonth->end, ports_.regional.ShortDatePattern())) &&
           ok;
    return ok;
  });
}

// Turning autostart on writes only the current user's Run key. Turning it off clears both the
// user's and the machine's keys.
std::vector<std::string> OptionsStore::WriteAutostart(bool on) {
  Registry& registry = ports_.registry;
  if (on) {
    auto run = registry.OpenKey(RegistryRoot::CurrentUser, kUserRunKey, true);
    // Success needs the key to open or be created and the quoted path to be written. Either
    // failure gives a single message.
    if (run && run->WriteString(names::kRunValue, Quoted(ports_.programPath))) return {};
    return {"无法写入开机自动运行项"};
  }
  std::vector<std::string> failures;
  const auto remove = [&](RegistryRoot root, std::string_view key, std::string_view failure) {
    // Looks first with read-only access, so an absent value needs no write access. A standard user
    // with no machine-wide entry therefore gets no failure for the machine key.
    auto reader = registry.OpenKey(root, key, false, RegistryAccess::ReadOnly);
    if (!reader || !reader->ValueExists(names::kRunValue)) return;
    auto run = registry.OpenKey(root, key, false);
    // A value that exists but cannot be opened for writing or deleted adds that key's message.
    if (!run || !run->DeleteValue(names::kRunValue)) failures.emplace_back(failure);
  };
  remove(RegistryRoot::CurrentUser, kUserRunKey, "无法删除开机自动运行项");
  remove(RegistryRoot::LocalMachine, names::kRunKey,
         "无法删除所有用户的开机自动运行项（需要管理员权限）");
  return failures;
}

std::vector<std::string> OptionsStore::WriteSystemOptions(const std::string& toolbarPicture,
                                                          bool registryLock) {
  Registry& registry = ports_.registry;
  std::vector<std::string> failures;
  // An empty picture need not make the key; a chosen one must not be lost.
  auto toolbar =
      registry.OpenKey(RegistryRoot::CurrentUser, names::kToolbarKey, !toolbarPicture.empty());
  // Both values get the same picture. With &&, the second write is skipped if the first one fails.
  if (toolbar) {
    const bool written =
        toolbar->WriteString(names::kToolbarBackBitmapShellValue, toolbarPicture) &&
        toolbar->WriteString(names::kToolbarBackBitmapValue, toolbarPicture);
    if (!written) failures.emplace_back("无法写入IE工具栏背景");
  } else if (!toolbarPicture.empty()) {
    failures.emplace_back("无法写入IE工具栏背景");
  }
  // The policies key is created if it is missing, and the lock flag is written on every call,
  // whether it is on or off.
  auto policies = registry.OpenKey(RegistryRoot::CurrentUser, names::kSystemPoliciesKey, true);
  if (!policies || !policies->WriteBool(names::kDisableRegistryToolsValue, registryLock))
    failures.emplace_back("无法写入禁止修改注册表的设置");
  return failures;
}

std::vector<std::string> OptionsStore::WriteLists(const OptionsForm& form) {
  std::vector<std::string> failures;
  // Pairs each file name with its lines and its left-alone flag. Pointers to the form's vectors
  // avoid copying the lists into the tuples.
  for (const auto& [name, lines, leftAlone] :
       {std::tuple{names::kUrlFile, &form.keywords, form.keywordsLeftAlone},
        std::tuple{names::kTimeServerFile, &form.servers, form.serversLeftAlone}}) {
    // A file Read refused for its size is skipped, so its contents stay as they were on disk.
    if (leftAlone) continue;
    const std::string path = FolderFile(name);
    if (!SaveLines(ports_.files, ports_.codec, path, *lines))
      failures.push_back("写入\"" + path + "\"失败");
  }
  return failures;
}

}  // namespace tallyra::options
