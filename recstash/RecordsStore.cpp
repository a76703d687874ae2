#include "recstash/RecordsStore.h"

#include <cmath>
#include <string>

#include "common/SessionTable.h"
#include "common/sqlite/Transaction.h"
#include "recstash/DataFolder.h"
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

}  // namespace

void CreateTable(const std::filesystem::path& databaseFile) {
  Open(databaseFile).Execute(table::CreateTableSql());
}

void AppendRow(const std::filesystem::path& databaseFile, const SessionRecord& record,
               std::string_view userName) {
  CheckDate(record.BeginTime, table::kBeginTime.name);
  CheckDate(record.EndTime, table::kEndTime.name);
  sqlite::Database db = Open(databaseFile);
  sqlite::Transaction append(db, sqlite::Transaction::Kind::Immediate);
  db.Execute(table::CreateTableSql());
  sqlite::Statement insert = db.Prepare(InsertSql());
  insert.Bind(table::kBeginTime.name, IsoDateTime(record.BeginTime));
  insert.Bind(table::kEndTime.name, IsoDateTime(record.EndTime));
  insert.Bind(table::kUseTimeI.name, std::int64_t{record.UseTimeI});
  insert.Bind(table::kUseTimeS.name, record.UseTimeS);
  insert.Bind(table::kUseMin.name, std::int64_t{record.UseMin});
  insert.Bind(table::kNetName.name, record.NetName);
  insert.Bind(table::kDeviceName.name, record.DeviceName);
  insert.Bind(table::kClientIp.name, record.ClientIP);
  insert.Bind(table::kRecByteI.name, static_cast<double>(record.RecByteI));
  insert.Bind(table::kRecByteS.name, record.RecByteS);
  insert.Bind(table::kSentByteI.name, static_cast<double>(record.SentByteI));
  insert.Bind(table::kSentByteS.name, record.SentByteS);
  insert.Bind(table::kUserName.name, userName);
  insert.Bind(table::kDate.name, IsoDate(record.BeginTime));
  insert.Run();
  append.Commit();
}

}  // namespace tallyra::recstash
