#include "ledgerly/Viewer.h"

#include "common/Names.h"
#include "ledgerly/ColumnSettings.h"
#include "ledgerly/Export.h"
#include "ledgerly/TotalsText.h"

namespace ledgerly {
namespace {

using tallyra::sqlite::DatabaseError;

constexpr std::string_view kNoDatabase = "未发现上网记录数据库！\r程序终止运行。";
constexpr int kDateFieldLeadDays = 15;

TotalsTexts TextsOf(const Totals& totals) {
  return {std::to_string(totals.count), TotalDurationText(totals.seconds),
          TotalDurationText(totals.minutes * 60), TotalAmountText(totals.received),
          TotalAmountText(totals.sent)};
}

// The folder's own separator, so the same code serves a test's POSIX folder.
std::string DataFolder(std::string_view programFolder) {
  char separator = programFolder.empty() ? '\\' : programFolder.back();
  return std::string(programFolder) + std::string(tallyra::names::kDataFolder) + separator;
}

}  // namespace

std::string DatabasePath(std::string_view programFolder) {
  return DataFolder(programFolder) + std::string(tallyra::names::kDatabaseFile);
}

Viewer::Viewer(ViewerPorts ports, std::string programFolder, ViewerWindow& window)
    : ports_(ports), folder_(std::move(programFolder)), window_(window) {}

Viewer::~Viewer() = default;

tallyra::IniFile Viewer::Settings() const {
  return tallyra::IniFile({ports_.files, ports_.locks, ports_.codec},
                          folder_ + std::string(tallyra::names::kIniFile));
}

bool Viewer::SettingsMissing() {
  if (ports_.files.FileExists(Settings().Path())) return false;
  window_.Terminate();
  return true;
}

bool Viewer::OpenDatabase() {
  std::string data = DataFolder(folder_);
  if (!ports_.files.MakeDirectory(data)) window_.ShowError("Cannot create " + data);
  std::string path = DatabasePath(folder_);
  if (!ports_.files.FileExists(path)) {
    window_.ShowError(std::string(kNoDatabase));
    window_.Terminate();
    return false;
  }
  try {
    database_ = std::make_unique<RecordsDatabase>(path);
  } catch (const DatabaseError& error) {
    openError_ = error;
  }
  return true;
}

bool Viewer::Start(std::string_view argument) {
  window_.SetTitle(std::string(kPlainTitle));
  if (SettingsMissing()) return false;
  billingDay_ = Settings().ReadString("Options", "ISP", "21");

  auto choice = ToInteger(argument.empty() ? "0" : argument);
  if (!choice) {
    window_.ShowError(choice.error());
  } else {
    static constexpr View kStartViews[] = {View::All, View::Day, View::Month, View::Year};
    if (*choice >= 0 && *choice <= 3) RunView(kStartViews[*choice]);
  }

  auto now = ports_.clock.Now();
  window_.SetDates(now.AddDays(-kDateFieldLeadDays), now);

  if (SettingsMissing()) return false;
  columns_ = LoadColumnSettings(Settings());
  window_.SetColumns(columns_);
  return true;
}

QueryOrError Viewer::BuildQuery(View view) const {
  auto now = ports_.clock.Now();
  switch (view) {
    case View::Day:
      return DayQuery(now);
    case View::Month:
      return MonthQuery(now, billingDay_);
    case View::Year:
      return YearQuery(now, billingDay_);
    case View::All:
      return AllQuery();
    case View::Custom:
      return CustomQuery(window_.Filter());
  }
  return AllQuery();
}

void Viewer::RunView(View view) {
  if (running_) return;
  auto query = BuildQuery(view);
  if (!query) {
    window_.ShowError(query.error());
    return;
  }
  running_ = true;
  abortRequested_ = false;
  window_.SetQueryEnabled(false);
  window_.ShowResult(nullptr);
  result_.reset();

  std::optional<Totals> totals;
  try {
    if (!database_) throw *openError_;
    totals = database_->Run(*query, [this](int percent) {
      bool abort = abortRequested_;
      abortRequested_ = false;
      window_.SetGauge(percent);
      window_.ProcessMessages();
      return abort;
    });
    result_ = std::make_unique<RecordResult>(*database_, std::move(*query), totals->count);
    window_.ShowResult(result_.get());
  } catch (const DatabaseError& error) {
    // An aborted query just leaves the grid empty.
    if (!error.Interrupted()) window_.ShowError(error.what());
  }
  window_.SetQueryEnabled(true);
  running_ = false;
  if (!totals) return;
  window_.SetTotals(TextsOf(*totals));
  window_.SetGauge(0);
  window_.SetTitle(ViewTitle(view));
  window_.PressViewButton(view);
}

void Viewer::Abort() {
  if (running_) abortRequested_ = true;
}

void Viewer::SetColumnVisible(std::size_t column, bool visible) {
  if (column >= kColumnCount) return;
  columns_[column] = visible;
  window_.SetColumns(columns_);
}

void Viewer::Export(const std::string& path, std::string_view shortDatePattern) {
  if (!result_) return;
  try {
    if (ports_.files.WriteFileAtomically(path,
                                         ExportWorkbook(*result_, columns_, shortDatePattern)))
      return;
    window_.ShowError("Cannot create file \"" + path + "\".");
  } catch (const DatabaseError& error) {
    window_.ShowError(error.what());
  }
}

bool Viewer::Close() {
  if (SettingsMissing()) return false;
  auto settings = Settings();
  SaveColumnSettings(settings, ports_.files, columns_);
  return true;
}

}  // namespace ledgerly
