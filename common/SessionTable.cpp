/*
 * Builds the SQL text for the session table from the column list in the header. Declaration and
 * DefaultValue map each column type to its SQLite declaration and to the default used when a
 * column is added. DateTime, Date and Text are all stored as TEXT. The day-sums table is made and
 * filled by one script together with its three triggers, and CountDaySumsObjectsSql lets the
 * caller see whether all of these objects exist.
 */
#include "common/SessionTable.h"

namespace tallyra::session_table {
namespace {

std::string_view Declaration(ColumnType type) {
  switch (type) {
    case ColumnType::AutoIncrement:
      // The primary key constraint gets the name "ID", as the header describes.
      return "INTEGER NOT NULL CONSTRAINT \"ID\" PRIMARY KEY AUTOINCREMENT";
    case ColumnType::Integer:
      return "INTEGER NOT NULL";
    case ColumnType::Float:
      return "REAL NOT NULL";
    case ColumnType::DateTime:
    case ColumnType::Date:
    case ColumnType::Text:
      break;
  }
  // Types with no return of their own in the switch are stored as TEXT.
  return "TEXT NOT NULL";
}

std::string_view DefaultValue(ColumnType type) {
  switch (type) {
    case ColumnType::AutoIncrement:
    case ColumnType::Integer:
    case ColumnType::Float:
      return "0";
    case ColumnType::DateTime:
    case ColumnType::Date:
    case ColumnType::Text:
      break;
  }
  // '' is the SQL empty text, so rows already in the table meet NOT NULL.
  return "''";
}

}  // namespace

std::string AddColumnSql(const Column& column) {
  // SQLite refuses ADD COLUMN with NOT NULL unless a non-null DEFAULT is given, so every added
  // column carries one.
  return "ALTER TABLE " + QuotedName(kTable) + " ADD COLUMN " + QuotedName(column.name) + " " +
         std::string(Declaration(column.type)) + " DEFAULT " +
         std::string(DefaultValue(column.type));
}

std::string QuotedName(std::string_view name) {
  std::string quoted(1, '"');
  quoted.append(name);
  return quoted + '"';
}

std::string CreateTableSql() {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + QuotedName(kTable) + " (";
  for (const Column& column : kColumns) {
    // Puts a separator before every column except the first, found by its name; this relies on the
    // column names being distinct.
    if (column.name != kColumns.front().name) sql += ", ";
    sql += QuotedName(column.name) + " " + std::string(Declaration(column.type));
  }
  return sql + ")";
}

std::string CreateDateIndexSql() {
  return "CREATE INDEX IF NOT EXISTS " + QuotedName(kDateIndex) + " ON " + QuotedName(kTable) +
         " (" + QuotedName(kDate.name) + ")";
}

std::string CountDaySumsObjectsSql() {
  // With the header's names this gives IN ('conn_days', 'conn_days_insert', 'conn_days_update',
  // 'conn_days_delete'), so a full set counts kDaySumsObjects.
  std::string sql = "SELECT count(*) FROM sqlite_schema WHERE name IN ('" + std::string(kDaySums);
  for (std::string_view trigger : kDaySumsTriggers) sql += "', '" + std::string(trigger);
  return sql + "')";
}

std::string RebuildDaySumsSql() {
  const std::string table = QuotedName(kTable), sums = QuotedName(kDaySums);
  std::string sql;
  // Removing whatever exists first means a partial set is replaced as a whole.
  for (std::string_view trigger : kDaySumsTriggers)
    sql += "DROP TRIGGER IF EXISTS " + QuotedName(trigger) + ";\n";
  sql += "DROP TABLE IF EXISTS " + sums + ";\n";
  sql += "CREATE TABLE " + sums +
         " (\"Date\" TEXT NOT NULL PRIMARY KEY, \"Rows\" INTEGER NOT NULL,"
         " \"UseTimeI\" INTEGER NOT NULL, \"UseMin\" INTEGER NOT NULL,"
         " \"RecByteI\" REAL NOT NULL, \"SentByteI\" REAL NOT NULL) WITHOUT ROWID;\n";
  // Fills the sums from the rows already present. total() always yields a REAL, which matches the
  // REAL byte columns.
  sql += "INSERT INTO " + sums +
         " SELECT Date, count(*), coalesce(sum(UseTimeI), 0), coalesce(sum(UseMin), 0),"
         " total(RecByteI), total(SentByteI) FROM " +
         table + " GROUP BY Date;\n";
  // Upsert: the first row of a day inserts Rows 1, and later rows add their values; excluded is
  // the proposed row.
  const std::string add =
      "INSERT INTO " + sums +
      " VALUES (new.Date, 1, new.UseTimeI, new.UseMin, new.RecByteI, new.SentByteI)"
      " ON CONFLICT (Date) DO UPDATE SET Rows = Rows + 1,"
      " UseTimeI = UseTimeI + excluded.UseTimeI, UseMin = UseMin + excluded.UseMin,"
      " RecByteI = RecByteI + excluded.RecByteI, SentByteI = SentByteI + excluded.SentByteI;";
  // Subtracts the old row. A day whose Rows falls to 0 stays as a row of zeros and is not deleted.
  const std::string remove = "UPDATE " + sums +
                             " SET Rows = Rows - 1, UseTimeI = UseTimeI - old.UseTimeI,"
                             " UseMin = UseMin - old.UseMin, RecByteI = RecByteI - old.RecByteI,"
                             " SentByteI = SentByteI - old.SentByteI WHERE Date = old.Date;";
  sql += "CREATE TRIGGER " + QuotedName(kDaySumsTriggers[0]) + " AFTER INSERT ON " + table +
         " BEGIN " + add + " END;\n";
  // Fires only when Date or a summed column changes. Subtracting and then adding moves the amounts
  // when the Date changes, and nets to the difference when it does not.
  sql += "CREATE TRIGGER " + QuotedName(kDaySumsTriggers[1]) +
         " AFTER UPDATE OF Date, UseTimeI, UseMin, RecByteI, SentByteI ON " + table + " BEGIN " +
         remove + " " + add + " END;\n";
  sql += "CREATE TRIGGER " + QuotedName(kDaySumsTriggers[2]) + " AFTER DELETE ON " + table +
         " BEGIN " + remove + " END;\n";
  return sql;
}

}  // namespace tallyra::session_table
