/*
 * Drives the viewer window. Start checks the settings and the database opened at startup. Each
 * view's query then runs with a progress gauge that can abort it. The result, the day sums and the
 * month summary are kept for the grid and the chart, and exports run on a worker thread. running_
 * and exporting_ keep a query and an export from overlapping, and closeAfterQuery_ holds a close
 * until either has ended. Database problems are shown through the view, and the process ends only
 * when the settings or database cannot be used at start.
 */
#include "ledgerly/Viewer.h"

#include "common/Names.h"
#include "ledgerly/ColumnSettings.h"
#include "ledgerly/Export.h"
#include "ledgerly/MonthSummary.h"
#include "ledgerly/PlanLine.h"
#include "ledgerly/TotalsText.h"

namespace tallyra::ledgerly {
namespace {

using sqlite::DatabaseError;

constexpr std::string_view kNoDatabase = "未发现上网记录数据库！\r程序终止运行。";
// The date fields open 15 days before now.
constexpr int kDateFieldLeadDays = 15;

TotalsTexts TextsOf(const Totals& totals) {
  return {std::to_string(totals.count),           TotalDurationText(totals.seconds),
          TotalDurationText(totals.minutes * 60), TotalAmountText(totals.received),
          TotalAmountText(totals.sent),           ""};
}

// SQLite's own words stay, after ours, for whoever looks deeper.
std::string DamagedDatabase(const std::string& path, const DatabaseError& error) {
  return "上网记录数据库已损坏，或不是上网记录数据库，无法读取：\r" + path +
         "\r\r（Tallyra保存下一条上网记录时会把它改名保留在同一文件夹，并新建数据库。）\r"
         "错误信息：" +
         error.what();
}

std::string CannotCreateFile(const std::string& path) {
  return "Cannot create file \"" + path + "\".";
}

// The folder's own separator, so the same code serves a test's POSIX folder.
std::string DataFolder(std::string_view programFolder) {
  // The folder is expected to end in its separator; an empty folder falls back to a backslash.
  char separator = programFolder.empty() ? '\\' : programFolder.back();
  return std::string(programFolder) + std::string(names::kDataFolder) + separator;
}

// ISO 8601 in UTC, as "2004-03-09T08:00:00Z".
std::string UtcTimeText(const Clock& clock) {
  return FormatDateTime(clock.UtcNow(), "yyyy-MM-dd'T'HH:mm:ss'Z'");
}

}  // namespace

std::string DatabasePath(std::string_view programFolder) {
  return DataFolder(programFolder) + std::string(names::kDatabaseFile);
}

Viewer::Viewer(ViewerPorts ports, std::string programFolder, ViewerView& view)
    : ports_(std::move(ports)),
      folder_(std::move(programFolder)),
      view_(view),
      shortDatePattern_(ports_.regional.ShortDatePattern()) {}

Viewer::~Viewer() = default;

IniFile Viewer::Settings() const {
  return IniFile({ports_.files, ports_.locks, ports_.codec},
                 folder_ + std::string(names::kIniFile));
}

bool Viewer::SettingsMissing() {
  // A missing settings file ends the process, and the caller returns at once.
  if (ports_.files.FileExists(Settings().Path())) return false;
  ports_.endProcess();
  return true;
}

bool Viewer::OpenDatabase() {
  std::string data = DataFolder(folder_);
  // A directory that cannot be made only warns; the file check below decides whether to go on.
  if (!ports_.files.MakeDirectory(data)) view_.ShowError("Cannot create " + data);
  std::string path = DatabasePath(folder_);
  if (!ports_.files.FileExists(path)) {
    view_.ShowError(std::string(kNoDatabase));
    ports_.endProcess();
    return false;
  }
  try {
    database_ = std::make_unique<RecordsDatabase>(path);
  } catch (const DatabaseError& error) {
    // A damaged file ends the program. Other open errors are kept and rethrown at the first query.
    if (error.Damaged()) {
      view_.ShowError(DamagedDatabase(path, error) + "\r程序终止运行。");
      ports_.endProcess();
      return false;
    }
    openError_ = error;
  }
  return true;
}

bool Viewer::Start(std::string_view argument) {
  view_.SetTitle(std::string(kPlainTitle));
  if (SettingsMissing()) return false;
  // The billing day is kept as text, 21 when unset.
  billingDay_ = Settings().ReadString("Options", "ISP", "21");
  chart_ = LoadChartChoice(Settings());
  allowance_ = LoadAllowance(Settings());

  // No argument means choice 0, the whole record; 1..3 start with the day, month or year view, and
  // any other number starts none.
  auto choice = ToInteger(argument.empty() ? "0" : argument);
  if (!choice) {
    view_.ShowError(choice.error());
  } else {
    static constexpr View kStartViews[] = {View::All, View::Day, View::Month, View::Year};
    if (*choice >= 0 && *choice <= 3) RunView(kStartViews[*choice]);
  }

  auto now = ports_.clock.Now();
  view_.SetDates(now.AddDays(-kDateFieldLeadDays), now);

  // Checked again because the first query processes window messages at each progress call.
  if (SettingsMissing()) return false;
  columns_ = LoadColumnSettings(Settings());
  view_.SetColumns(columns_);
  return true;
}

QueryOrError Viewer::BuildQuery(View view, const CustomFilter& filter) const {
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
      return CustomQuery(filter);
    case View::Summary:
      return SummaryQuery(billingDay_);
  }
  // Reached only for a value outside the listed views.
  return AllQuery();
}

void Viewer::RunView(View view) { Run(view, {}); }

void Viewer::RunCustomQuery(const CustomFilter& filter) { Run(View::Custom, filter); }

void Viewer::Run(View view, const CustomFilter& filter) {
  // Ignored while a query or an export is under way.
  if (running_ || exporting_) return;
  auto query = BuildQuery(view, filter);
  if (!query) {
    view_.ShowError(query.error());
    return;
  }
  running_ = true;
  abortRequested_ = false;
  view_.SetQueryEnabled(false);
  view_.SetRowCount(0);
  // The old result and everything derived from it go before the run, so a failure leaves nothing
  // stale.
  result_.reset();
  query_.reset();
  days_.reset();
  summary_.reset();

  std::optional<Totals> totals;
  try {
    // Without a database, the error kept at open is thrown into the handler below.
    if (!database_) throw *openError_;
    totals = database_->Run(*query, [this](int percent) {
      // An abort request is taken once and cleared. Processing messages here keeps the window
      // responsive during the query.
      bool abort = abortRequested_;
      abortRequested_ = false;
      view_.SetGauge(percent);
      view_.ProcessMessages();
      return abort;
    });
    query_ = *query;
    // The summary is built from the day sums of the query just run.
    if (view == View::Summary) summary_ = MonthSummary(DaySums(), *ToInteger(billingDay_));
    result_ = std::make_unique<RecordResult>(*database_, std::move(*query), totals->count);
    // A summary switches the grid to its own columns, and leaving it restores the record columns.
    if (summary_) {
      view_.SetSummaryColumns();
      summaryColumns_ = true;
      view_.SetRowCount(static_cast<std::int64_t>(summary_->size()));
    } else {
      if (summaryColumns_) view_.SetColumns(columns_);
      summaryColumns_ = false;
      view_.SetRowCount(result_->RowCount());
    }
  } catch (const DatabaseError& error) {
    // An aborted query just leaves the grid empty, and the chart too.
    query_.reset();
    summary_.reset();
    if (error.Damaged())
      view_.ShowError(DamagedDatabase(DatabasePath(folder_), error));
    else if (!error.Interrupted())
      view_.ShowError(error.what());
  }
  view_.SetQueryEnabled(true);
  running_ = false;
  // The chart refreshes even after a failure; with query_ reset it then shows nothing.
  RefreshChart();
  // Totals, title and view button change only when the run produced totals.
  if (totals) {
    TotalsTexts texts = TextsOf(*totals);
    if (view == View::Month)
      texts.plan = PlanLine(Settings(), ports_.clock.Now(), shortDatePattern_);
    view_.SetTotals(texts);
    view_.SetGauge(0);
    view_.SetTitle(ViewTitle(view));
    view_.PressViewButton(view);
  }
  // A close asked for during the run happens now.
  if (closeAfterQuery_) {
    closeAfterQuery_ = false;
    view_.PostClose();
  }
}

const std::vector<DaySum>& Viewer::DaySums() {
  // Fetched once per query and cached until the next run resets it.
  if (!days_) days_ = database_->SumsByDay(*query_);
  return *days_;
}

void Viewer::RefreshChart() {
  Chart chart{chart_.measure, {}, false, std::nullopt};
  if (chart_.shown && query_) {
    try {
      // An unparsable billing day is passed on as 0.
      auto billingDay = ToInteger(billingDay_);
      chart = ChartOf(DaySums(), query_->days, billingDay ? *billingDay : 0, chart_.measure,
                      allowance_);
    } catch (const DatabaseError& error) {
      view_.ShowError(error.what());
    }
  }
  view_.SetChart(chart_, chart);
}

void Viewer::ShowChart(bool shown) {
  chart_.shown = shown;
  // During a run, the chart refreshes when the run ends.
  if (!running_) RefreshChart();
}

void Viewer::SetChartMeasure(ChartMeasure measure) {
  chart_.measure = measure;
  if (!running_) RefreshChart();
}

void Viewer::Abort() {
  if (running_) abortRequested_ = true;
  if (exporting_) cancelExport_ = true;
}

void Viewer::SetColumnVisible(std::size_t column, bool visible) {
  if (column >= kColumnCount) return;
  columns_[column] = visible;
  // The summary keeps its own columns; the records' come back with them.
  if (!summaryColumns_) view_.SetColumns(columns_);
}

std::string Viewer::CellText(std::int64_t row, std::size_t column) {
  if (summary_) {
    if (row < 0 || row >= static_cast<std::int64_t>(summary_->size()) ||
        column >= kSummaryColumns.size())
      return {};
    return SummaryCellText((*summary_)[row], column);
  }
  // Out-of-range cells give empty text, and so do database errors, so painting a cell never
  // throws.
  if (!result_ || row < 0 || row >= result_->RowCount() || column >= kColumnCount) return {};
  try {
    return ledgerly::CellText(result_->At(row), column, shortDatePattern_);
  } catch (const DatabaseError&) {
    return {};
  }
}

void Viewer::ExportResult() {
  if (!result_ || exporting_) return;
  auto chosen = view_.AskExportFile();
  if (!chosen) return;
  Export(chosen->path, ExportFormatFor(chosen->path, chosen->filterIndex));
}

void Viewer::Export(const std::string& path, ExportFormat format) {
  if (!result_ || running_ || exporting_) return;
  std::unique_ptr<FileWriter> file = ports_.files.CreateFileAtomically(path);
  if (!file) {
    view_.ShowError(CannotCreateFile(path));
    return;
  }
  exporting_ = true;
  cancelExport_ = false;
  view_.SetQueryEnabled(false);
  view_.SetBusy(true);
  // Joins the previous worker, which may still be returning after reporting its end.
  if (exportWorker_.joinable()) exportWorker_.join();  // ended, but maybe not yet returned
  ExportSettings settings{format, UtcTimeText(ports_.clock)};
  // The source is made here from the current summary or result, then moved into the worker.
  std::unique_ptr<ExportSource> source =
      summary_ ? SummarySource(*summary_) : RecordsSource(*result_, columns_, shortDatePattern_);
  exportWorker_ = std::jthread([this, path, file = std::move(file), source = std::move(source),
                                settings](std::stop_token stop) mutable {
    ExportEnd end = ExportEnd::Failed;
    std::string error;
    int shown = 0;
    try {
      end = ExportTable(*source, settings, *file, [&](int percent) {
        // The gauge is updated on the UI thread, and only when the percentage changes.
        if (percent != shown) {
          shown = percent;
          ports_.ui.Invoke([this, percent] { view_.SetGauge(percent); }, stop);
        }
        // Returning false stops the export, either on cancel or on the thread's stop request.
        return !cancelExport_ && !stop.stop_requested();
      });
    } catch (const DatabaseError& failure) {
      error = failure.what();
    } catch (const std::exception&) {
      // Out of memory or the like: told as a file that could not be made.
    }
    file.reset();  // an unfinished file is gone before the user hears of the end
    try {
      // The end is reported on the UI thread, where ExportEnded clears exporting_.
      ports_.ui.Invoke([this, end, path, error] { ExportEnded(end, path, error); }, stop);
    } catch (...) {
      // Only the end's own report failing lands here; there is no one left to tell.
    }
  });
}

void Viewer::ExportEnded(ExportEnd end, const std::string& path, const std::string& error) {
  exporting_ = false;
  view_.SetGauge(0);
  if (end == ExportEnd::Failed) view_.ShowError(error.empty() ? CannotCreateFile(path) : error);
  view_.SetBusy(false);
  view_.SetQueryEnabled(true);
  if (closeAfterQuery_) {
    closeAfterQuery_ = false;
    view_.PostClose();
  }
}

void Viewer::RequestClose() {
  // A close during an export or query only sets the cancel or abort flag; the close follows when
  // that work ends.
  if (exporting_) {
    cancelExport_ = true;
    closeAfterQuery_ = true;
    return;
  }
  if (running_) {
    // The query ends at its next progress call; the close follows it.
    abortRequested_ = true;
    closeAfterQuery_ = true;
    return;
  }
  if (SettingsMissing()) return;
  auto settings = Settings();
  // Both choices are saved before closing. If the column save fails, the chart save is skipped;
  // either failure shows an error, and the window still closes.
  if (!SaveColumnSettings(settings, ports_.files, columns_) ||
      !SaveChartChoice(settings, ports_.files, chart_))
    view_.ShowError(CannotCreateFile(settings.Path()));
  view_.CloseWindow();
}

}  // namespace tallyra::ledgerly
