/*
 * Acts as the options dialog's presenter and holds the edited state in form_. Fill loads the
 * stored settings plus the main window's live values, and the view then reports each edit through
 * the On… methods. Numbers are checked when their field is left and again at OK. OnOk checks every
 * field before anything is written, then writes Tallyra.ini, applies the settings that act at
 * once, and writes the remaining settings, reporting their failures only as a warning. The online
 * flag decides whether the used-time and provider fields may be edited or stored.
 */
#include "tallyra/options/OptionsPresenter.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "tallyra/options/WholeNumber.h"

namespace tallyra::options {
namespace {

constexpr std::int32_t kMostInt = std::numeric_limits<std::int32_t>::max();

// Example: Allowance allows 596523 hours, since 596523 × 3600 = 2147482800 fits, and WarningLead
// allows 35791394 minutes, since × 60 gives 2147483640.
struct NumericField {
  TextField field;
  // The largest value whose stored form (minutes as seconds, hours as
  // seconds in memory) still fits 32 bits.
  std::int32_t most;
};
// In the order the dialog's pages show them.
constexpr NumericField kNumericFields[] = {
    {TextField::SaveInterval, kMostInt},     {TextField::MaxEvent, kMostInt},
    {TextField::MaxUrl, kMostInt},           {TextField::BillingDay, kMostInt},
    {TextField::Allowance, kMostInt / 3600}, {TextField::UsedTime, kMostInt},
    {TextField::WarningLead, kMostInt / 60},
};

// A null result means the field is not a plain number, so OnFieldLeft and CheckField skip it.
const NumericField* NumericFieldOf(TextField field) {
  for (const NumericField& numeric : kNumericFields)
    if (numeric.field == field) return &numeric;
  return nullptr;
}

constexpr int kLastBillingDay = 31;

// Only ASCII letters are folded; the bytes of multi-byte text are compared unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The list's exact-match search, which ignores the letter case.
bool ListHolds(const std::vector<std::string>& list, std::string_view text) {
  // The two-range std::equal also compares lengths, so "Pool.ntp.org" matches "pool.ntp.org" but
  // "pool.ntp" does not.
  return std::any_of(list.begin(), list.end(), [text](const std::string& entry) {
    return std::equal(entry.begin(), entry.end(), text.begin(), text.end(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
  });
}

// -1, the "none" value, and any index at or past the end both give false.
bool InRange(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

void Append(std::vector<std::string>& to, std::vector<std::string> more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

OptionsPresenter::OptionsPresenter(OptionsStore& store, MainWindowLink& mainWindow,
                                   OptionsView& view)
    : store_(store), mainWindow_(mainWindow), view_(view) {}

// Settings are reloaded only when the dialog closed with OK; Cancel leaves the main window
// untouched.
void OptionsPresenter::ShowOptions() {
  if (view_.ShowModal()) mainWindow_.ReloadSettings();
}

// The stored popup flag and used time are replaced by the main window's current values, which may
// differ while a session runs.
void OptionsPresenter::Fill() {
  form_ = store_.Read();
  form_.Checked(CheckBox::SilencePopups) = mainWindow_.PopupsSilenced();
  form_.Text(TextField::UsedTime) = std::to_string(mainWindow_.MonthBaseSeconds());
  online_ = mainWindow_.Online();
  selectedKeyword_ = -1;
  selectedServerRow_ = -1;

  for (std::size_t i = 0; i < kTextFieldCount; ++i)
    view_.SetText(static_cast<TextField>(i), form_.texts[i]);
  for (std::size_t i = 0; i < kCheckBoxCount; ++i)
    view_.SetChecked(static_cast<CheckBox>(i), form_.checks[i]);
  view_.SetConnectionType(form_.connectionType);
  view_.SetKeywords(form_.keywords);
  view_.SetServers(form_.servers, form_.serverChecks);
  for (const std::string& reason : form_.listsLeftAlone) {
    mainWindow_.LogEvent(reason);
    view_.ShowWarning(reason);
  }
  ShowUsedTimeEditable();
  // The add and delete buttons stay off until text is typed or a row is selected.
  for (OptionsButton button : {OptionsButton::InsertKeyword, OptionsButton::DeleteKeyword,
                               OptionsButton::AddServer, OptionsButton::DeleteServer})
    view_.SetButtonEnabled(button, false);
  // This relies on the four repair buttons following RestoreStartPage in the same order as
  // kRepairActions.
  for (std::size_t i = 0; i < kRepairActions.size(); ++i)
    view_.SetButtonEnabled(
        static_cast<OptionsButton>(static_cast<int>(OptionsButton::RestoreStartPage) + i),
        mainWindow_.CanRun(kRepairActions[i]));
  view_.ShowPage(OptionsPage::Parameters);
}

void OptionsPresenter::ShowUsedTimeEditable() { view_.SetUsedTimeEditable(!online_); }

// Acts only on a change of the online state, so calling it often costs nothing when the state has
// not changed.
void OptionsPresenter::FollowOnlineState() {
  const bool online = mainWindow_.Online();
  if (online == online_) return;
  online_ = online;
  // The session that just ended joined the month: the field shows the new
  // total, so that OK does not store the one from before it.
  if (!online) SetText(TextField::UsedTime, std::to_string(mainWindow_.MonthBaseSeconds()));
  ShowUsedTimeEditable();
}

// Updates the form and the control together, for changes that do not come from the user's typing.
void OptionsPresenter::SetText(TextField field, std::string text) {
  form_.Text(field) = std::move(text);
  view_.SetText(field, form_.Text(field));
}

void OptionsPresenter::OnTreeNodeSelected(int node) {
  const auto tree = OptionsTree();
  if (!InRange(node, tree.size())) return;
  if (const auto page = tree[static_cast<std::size_t>(node)].page) view_.ShowPage(*page);
}

// The typed text goes only into the form; echoing it back to the control is not needed. A list
// left alone keeps its add button off.
void OptionsPresenter::OnTextChanged(TextField field, std::string text) {
  form_.Text(field) = std::move(text);
  if (field == TextField::Keyword)
    view_.SetButtonEnabled(OptionsButton::InsertKeyword,
                           !form_.Text(field).empty() && !form_.keywordsLeftAlone);
  if (field == TextField::TimeServer)
    view_.SetButtonEnabled(OptionsButton::AddServer,
                           !form_.Text(field).empty() && !form_.serversLeftAlone);
}

void OptionsPresenter::OnChecked(CheckBox box, bool checked) { form_.Checked(box) = checked; }

void OptionsPresenter::OnConnectionTypeChosen(int index) { form_.connectionType = index; }

// Example: BillingDay "32" parses, fails the 1–31 test, and brings back the Billing page with
// kBadDay and the focus. Text that does not parse gives kNotWholeNumber.
std::optional<std::int32_t> OptionsPresenter::CheckField(TextField field) {
  const NumericField* numeric = NumericFieldOf(field);
  if (!numeric) return std::nullopt;
  const auto number = ParseWholeNumber(form_.Text(field), numeric->most);
  std::string_view message;
  if (!number)
    message = text::kNotWholeNumber;
  else if (field == TextField::BillingDay && (*number < 1 || *number > kLastBillingDay))
    message = text::kBadDay;
  if (message.empty()) return number;
  view_.ShowPage(PageOf(field));
  view_.ShowWarning(message);
  view_.FocusField(field);
  return std::nullopt;
}

bool OptionsPresenter::CheckPlanField(TextField field) {
  const auto problem = PlanFieldProblem(form_, field);
  if (!problem) return true;
  view_.ShowPage(PageOf(field));
  view_.ShowWarning(*problem);
  view_.FocusField(field);
  return false;
}

// While online, the used-time and provider fields are not editable, so they are not checked.
void OptionsPresenter::OnFieldLeft(TextField field) {
  if ((field == TextField::UsedTime || field == TextField::ProviderFigure) && online_) return;
  if (PageOf(field) == OptionsPage::TrafficPlan) {
    (void)CheckPlanField(field);
    return;
  }
  if (!NumericFieldOf(field)) return;
  (void)CheckField(field);
}

// A cancelled file dialog gives nullopt and leaves the path unchanged.
void OptionsPresenter::OnChooseStartupProgram() {
  if (auto path = view_.AskOpenPath(text::kChooseTitle, text::kProgramFilter))
    SetText(TextField::StartupProgram, std::move(*path));
}

void OptionsPresenter::OnClearStartupProgram() { SetText(TextField::StartupProgram, ""); }

void OptionsPresenter::OnChooseToolbarPicture() {
  if (auto path = view_.AskOpenPath(text::kChooseTitle, text::kBitmapFilter))
    SetText(TextField::ToolbarPicture, std::move(*path));
}

void OptionsPresenter::OnClearToolbarPicture() { SetText(TextField::ToolbarPicture, ""); }

// CanRun is asked again because the button's enabled state was set in Fill and may be stale.
void OptionsPresenter::OnRepair(core::Action action) {
  if (mainWindow_.CanRun(action)) mainWindow_.Run(action);
}

// The entry is returned as a copy, so clearing the field afterwards does not change it.
std::optional<std::string> OptionsPresenter::NewEntry(const std::vector<std::string>& list,
                                                      TextField field,
                                                      std::string_view duplicateMessage) {
  const std::string& entry = form_.Text(field);
  if (entry.empty()) return std::nullopt;
  if (ListHolds(list, entry)) {
    view_.ShowWarning(duplicateMessage);
    view_.FocusField(field);
    return std::nullopt;
  }
  return entry;
}

void OptionsPresenter::EntryTaken(TextField field, OptionsButton addButton) {
  SetText(field, "");
  view_.SetButtonEnabled(addButton, false);
}

// Selection is reset because the list is rebuilt, and an old index could point at a different row.
void OptionsPresenter::OnInsertKeyword() {
  if (form_.keywordsLeftAlone) return;
  auto keyword = NewEntry(form_.keywords, TextField::Keyword, text::kDuplicateKeyword);
  if (!keyword) return;
  form_.keywords.push_back(std::move(*keyword));
  view_.SetKeywords(form_.keywords);
  OnKeywordSelected(-1);
  EntryTaken(TextField::Keyword, OptionsButton::InsertKeyword);
}

void OptionsPresenter::OnKeywordSelected(int index) {
  selectedKeyword_ = InRange(index, form_.keywords.size()) ? index : -1;
  view_.SetButtonEnabled(OptionsButton::DeleteKeyword, selectedKeyword_ >= 0);
}

void OptionsPresenter::OnDeleteKeyword() {
  if (!InRange(selectedKeyword_, form_.keywords.size())) return;
  form_.keywords.erase(form_.keywords.begin() + selectedKeyword_);
  view_.SetKeywords(form_.keywords);
  OnKeywordSelected(-1);
}

// serverChecks gets a new row here and loses one in OnDeleteServer, which keeps it the same length
// as servers for SetServers.
void OptionsPresenter::OnAddServer() {
  if (form_.serversLeftAlone) return;
  auto server = NewEntry(form_.servers, TextField::TimeServer, text::kDuplicateServer);
  if (!server) return;
  form_.servers.push_back(std::move(*server));
  form_.serverChecks.push_back(false);
  view_.SetServers(form_.servers, form_.serverChecks);
  OnServerSelected(-1);
  EntryTaken(TextField::TimeServer, OptionsButton::AddServer);
}

void OptionsPresenter::OnServerSelected(int index) {
  selectedServerRow_ = InRange(index, form_.servers.size()) ? index : -1;
  view_.SetButtonEnabled(OptionsButton::DeleteServer, selectedServerRow_ >= 0);
}

void OptionsPresenter::OnDeleteServer() {
  if (!InRange(selectedServerRow_, form_.servers.size())) return;
  form_.servers.erase(form_.servers.begin() + selectedServerRow_);
  form_.serverChecks.erase(form_.serverChecks.begin() + selectedServerRow_);
  view_.SetServers(form_.servers, form_.serverChecks);
  OnServerSelected(-1);
}

void OptionsPresenter::OnServerCheckClicked(int line) {
  if (!InRange(line, form_.servers.size())) return;
  const auto clicked = static_cast<std::size_t>(line);
  form_.serverChecks[clicked] = !form_.serverChecks[clicked];
  view_.SetServerChecked(line, form_.serverChecks[clicked]);
  const int previous = form_.selectedServer;
  if (previous != line && InRange(previous, form_.servers.size())) {
    form_.serverChecks[static_cast<std::size_t>(previous)] = false;
    view_.SetServerChecked(previous, false);
  }
  form_.selectedServer = line;
}

// The chain of && stops at the first bad field, so the user sees one message, in page order. While
// online, usedSeconds stays unset and the provider figure is not checked.
std::optional<OptionNumbers> OptionsPresenter::CheckAll(bool online) {
  OptionNumbers numbers;
  const auto take = [this](TextField field, auto& into) {
    const auto number = CheckField(field);
    if (number) into = *number;
    return number.has_value();
  };
  std::int32_t warningMinutes = 0;
  std::int32_t usedSeconds = 0;
  const bool ok =
      take(TextField::SaveInterval, numbers.saveInterval) &&
      take(TextField::MaxEvent, numbers.maxEvent) && take(TextField::MaxUrl, numbers.maxUrl) &&
      take(TextField::BillingDay, numbers.billingDay) &&
      take(TextField::Allowance, numbers.allowanceHours) &&
      (online || take(TextField::UsedTime, usedSeconds)) &&
      take(TextField::WarningLead, warningMinutes) && CheckPlanField(TextField::TrafficLimit) &&
      CheckPlanField(TextField::TrafficHint) &&
      (online || CheckPlanField(TextField::ProviderFigure));
  if (!ok) return std::nullopt;
  if (!online) numbers.usedSeconds = usedSeconds;
  numbers.plan = PlanNumbersOf(form_, online);
  // WarningLead's limit keeps this product within 32 bits; for example, 10 minutes becomes 600.
  numbers.warningLeadSeconds = warningMinutes * 60;
  return numbers;
}

// A failed Tallyra.ini write returns false before anything is applied, so the dialog stays open.
// Later registry and list failures are only reported, and OK still closes.
bool OptionsPresenter::OnOk() {
  // The online state now decides, whatever the field showed.
  const bool online = mainWindow_.Online();
  const auto numbers = CheckAll(online);
  if (!numbers) return false;
  if (!store_.WriteSettings(form_, *numbers)) {
    view_.ShowWarning("无法保存设置：写入\"" + store_.SettingsPath() + "\"失败");
    return false;
  }
  mainWindow_.SetPopupsSilenced(form_.Checked(CheckBox::SilencePopups));
  mainWindow_.SetTrayIconHidden(form_.Checked(CheckBox::HideIcon));
  // usedSeconds is set only when offline, so a running session's month figure is never
  // overwritten.
  if (numbers->usedSeconds) mainWindow_.SetMonthBaseSeconds(*numbers->usedSeconds);
  mainWindow_.SetWarningLead(numbers->warningLeadSeconds);

  std::vector<std::string> failures = store_.WriteAutostart(form_.Checked(CheckBox::Autostart));
  Append(failures, store_.WriteSystemOptions(form_.Text(TextField::ToolbarPicture),
                                             form_.Checked(CheckBox::RegistryLock)));
  Append(failures, store_.WriteLists(form_));
  if (!failures.empty()) {
    std::string message = "以下设置未能保存：";
    for (const std::string& failure : failures) message += "\n" + failure;
    view_.ShowWarning(message);
  }
  return true;
}

}  // namespace tallyra::options
