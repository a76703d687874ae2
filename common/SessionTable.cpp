#include "common/SessionTable.h"

namespace tallyra::session_table {
namespace {

std::string_view Declaration(ColumnType type) {
  switch (type) {
    case ColumnType::AutoIncrement:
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
  return "''";
}

}  // namespace

std::string AddColumnSql(const Column& column) {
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
    if (column.name != kColumns.front().name) sql += ", ";
    sql += QuotedName(column.name) + " " + std::string(Declaration(column.type));
  }
  return sql + ")";
}

}  // namespace tallyra::session_table
