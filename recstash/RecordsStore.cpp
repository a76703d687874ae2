#include "recstash/RecordsStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <system_error>

#include "common/SessionTable.h"
#include "common/sqlite/Transaction.h"
#include "recstash/DataFolder.h"
#include "recstash/MoveAside.h"
#include "recstash/StoreError.h"

namespace tallyra::recstash {
namespace {

namespace table = session_table;

// Named parameters, one per column the store sets (all but ID).
std::string InsertSql() {
  std::string names, values;
  for (const auto& column : table::kColumns) {
    if (column.type == table::ColumnType::AutoIncrement) continue;
    if (!names.empty()) {
      names += ", ";
      values += ", ";
    }
    names += table::QuotedName(column.name);
    values += ':';
    values += column.name;
  }
  return "INSERT INTO " + table::QuotedName(table::kTable) + " (" + names + ") VALUES (" + values +
         ")";
}

// A row equal to the one bound in every column the store sets. Date comes
// first, so the day's index finds it.
std::string SameRowSql() {
  std::string where =
      table::QuotedName(table::kDate.name) + " = :" + std::string(table::kDate.name);
  for (const auto& column : table::kColumns) {
    if (column.type == table::ColumnType::AutoIncrement || column.name == table::kDate.name)
      continue;
    where += " AND " + table::QuotedName(column.name) + " = :" + std::string(column.name);
  }
  return "SELECT 1 FROM " + table::QuotedName(table::kTable) + " WHERE " + where + " LIMIT 1";
}

void BindRow(sqlite::Statement& statement, const SessionRecord& record, std::string_view userName) {
  statement.Bind(table::kBeginTime.name, IsoDateTime(record.BeginTime));
  statement.Bind(table::kEndTime.name, IsoDateTime(record.EndTime));
  statement.Bind(table::kUseTimeI.name, std::int64_t{record.UseTimeI});
  statement.Bind(table::kUseTimeS.name, record.UseTimeS);
  statement.Bind(table::kUseMin.name, std::int64_t{record.UseMin});
  statement.Bind(table::kNetName.name, record.NetName);
  statement.Bind(table::kDeviceName.name, record.DeviceName);
  statement.Bind(table::kClientIp.name, record.ClientIP);
  statement.Bind(table::kRecByteI.name, static_cast<double>(record.RecByteI));
  statement.Bind(table::kRecByteS.name, record.RecByteS);
  statement.Bind(table::kSentByteI.name, static_cast<double>(record.SentByteI));
  statement.Bind(table::kSentByteS.name, record.SentByteS);
  statement.Bind(table::kUserName.name, userName);
  statement.Bind(table::kDate.name, IsoDate(record.BeginTime));
}

// Opens the file in WAL mode with full syncs: a commit is on the disk when
// it returns, and readers never hold up an append. The log is checkpointed
// at every close: each call has its own connection, and a log left behind
// is read back whole at every open and never restarts, so it would grow
// without end.
sqlite::Database Open(const std::filesystem::path& databaseFile) {
  sqlite::Database db(Utf8FromPath(databaseFile), sqlite::OpenMode::ReadWriteCreate);
  db.Execute("PRAGMA journal_mode = WAL");
  db.Execute("PRAGMA synchronous = FULL");
  return db;
}

// Dates outside 0001..9999 have no ISO form.
void CheckDate(LocalDateTime value, std::string_view column) {
  static const double first = LocalDateTime::FromDate(1, 1, 1)->Value();
  static const double last = LocalDateTime::FromDate(9999, 12, 31)->Value() + 1;
  if (!std::isfinite(value.Value()) || value.Value() < first || value.Value() >= last) {
    throw StoreError(std::string(column) + " is not a date");
  }
}

// A table that no row of ours can go into.
class UnusableTable : public StoreError {
 public:
  using StoreError::StoreError;
};

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::int64_t DaySumsObjects(sqlite::Database& db) {
  sqlite::Statement present = db.Prepare(table::CountDaySumsObjectsSql());
  return present.Step() ? present.Integer(0) : 0;
}

// The viewer's index and per-day sums; a database of an older build gets
// them here, once. The count's statement is done before the rebuild: SQLite
// refuses to drop a table while a statement of the connection still reads.
void AddViewerAids(sqlite::Database& db) {
  db.Execute(table::CreateDateIndexSql());
  if (DaySumsObjects(db) != table::kDaySumsObjects) db.Execute(table::RebuildDaySumsSql());
}

// Makes the table when missing and adds the columns it lacks; true when it
// added any. Runs inside the caller's write transaction.
bool MendTable(sqlite::Database& db) {
  db.Execute(table::CreateTableSql());
  std::set<std::string> present;
  sqlite::Statement columns = db.Prepare("SELECT name FROM pragma_table_info(:table)");
  columns.Bind("table", table::kTable);
  while (columns.Step()) present.insert(Lowered(columns.Text(0)));
  bool added = false;
  for (const auto& column : table::kColumns) {
    if (present.contains(Lowered(std::string(column.name)))) continue;
    // The row id cannot be added to a table that has rows.
    if (column.type == table::ColumnType::AutoIncrement)
      throw UnusableTable(std::string(table::kTable) + " has no " + std::string(column.name));
    db.Execute(table::AddColumnSql(column));
    added = true;
  }
  AddViewerAids(db);
  return added;
}

// The database's stamp of a whole shape, kept in its user version: a hash
// of the shape this build makes and of the schema cookie as the mend left
// it. SQLite changes the cookie with every change to the schema, whoever
// makes it, so a table or trigger altered since, or a shape of another
// build, no longer matches, and the shape is checked and mended again.
std::int32_t ShapeStamp(std::int64_t schemaCookie) {
  static const std::string shape =
      table::CreateTableSql() + table::CreateDateIndexSql() + table::RebuildDaySumsSql();
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : shape + ';' + std::to_string(schemaCookie)) hash = (hash ^ c) * 16777619u;
  return static_cast<std::int32_t>(hash);
}

bool Stamped(sqlite::Database& db) {
  sqlite::Statement header = db.Prepare(
      "SELECT user_version, schema_version FROM pragma_user_version, "
      "pragma_schema_version");
  return header.Step() && header.Integer(0) == ShapeStamp(header.Integer(1));
}

// The shape checked and mended unless the stamp says it is whole; true when
// columns were added. Runs inside the caller's write transaction.
bool MakeTableWhole(sqlite::Database& db) {
  if (Stamped(db)) return false;
  const bool added = MendTable(db);
  sqlite::Statement cookie = db.Prepare("SELECT schema_version FROM pragma_schema_version");
  if (!cookie.Step()) throw StoreError("no schema version");
  db.Execute("PRAGMA user_version = " + std::to_string(ShapeStamp(cookie.Integer(0))));
  return added;
}

// One durable transaction: the table made whole, then the row, unless the
// table holds it already. Two sessions of one user never share their begin
// and end to the millisecond, so an equal row is this session handed over
// again by a caller that could not learn whether its first call went
// through (it ended between the commit and its own note of it).
bool Append(sqlite::Database db, const SessionRecord& record, std::string_view userName) {
  sqlite::Transaction append(db, sqlite::Transaction::Kind::Immediate);
  const bool added = MakeTableWhole(db);
  sqlite::Statement same = db.Prepare(SameRowSql());
  BindRow(same, record, userName);
  if (!same.Step()) {
    sqlite::Statement insert = db.Prepare(InsertSql());
    BindRow(insert, record, userName);
    insert.Run();
  }
  append.Commit();
  return added;
}

// Runs `work` (true: it added columns) on the database, first moving aside
// whatever keeps it from being one.
template <typename Work>
RecordsRepair OnUsableDatabase(const std::filesystem::path& databaseFile, std::string_view date,
                               Work work) {
  RecordsRepair repair = RecordsRepair::None;
  std::error_code error;
  const auto status = std::filesystem::status(databaseFile, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    MoveAside(databaseFile, date);
    repair = RecordsRepair::DatabaseReplaced;
  }
  bool retry = false;
  try {
    if (work()) repair = std::max(repair, RecordsRepair::ColumnsAdded);
  } catch (const UnusableTable&) {
    retry = true;
  } catch (const sqlite::DatabaseError& failure) {
    // A passing lock or a full disk is no reason to move a good database away.
    if (!failure.Damaged()) throw;
    retry = true;
  }
  if (!retry) return repair;
  // Every connection to the file is closed by now.
  MoveAside(databaseFile, date);
  work();
  return RecordsRepair::DatabaseReplaced;
}

}  // namespace

RecordsRepair CreateTable(const std::filesystem::path& databaseFile, std::string_view date) {
  return OnUsableDatabase(databaseFile, date, [&] {
    sqlite::Database db = Open(databaseFile);
    sqlite::Transaction create(db, sqlite::Transaction::Kind::Immediate);
    const bool added = MakeTableWhole(db);
    create.Commit();
    return added;
  });
}

RecordsRepair AppendRow(const std::filesystem::path& databaseFile, std::string_view date,
                        const SessionRecord& record, std::string_view userName) {
  CheckDate(record.BeginTime, table::kBeginTime.name);
  CheckDate(record.EndTime, table::kEndTime.name);
  return OnUsableDatabase(databaseFile, date,
                          [&] { return Append(Open(databaseFile), record, userName); });
}

}  // namespace tallyra::recstash
