#pragma once
// The session table: one row per finished online session, appended by
// Recstash.dll and read by Ledgerly. Kept in one place so the writer and
// the reader can never disagree about names, order or sizes.
//
// Storage (SQLite, file data/conn.dat under the program folder, WAL mode):
// - ID        INTEGER, the row id; grows with each row (AUTOINCREMENT), its
//             primary key constraint is named "ID";
// - DateTime  TEXT "YYYY-MM-DD HH:MM:SS.mmm" (IsoDateTime), local time;
// - Date      TEXT "YYYY-MM-DD" (IsoDate), the day the session began;
// - Integer   INTEGER (32-bit signed values);
// - Float     REAL (byte counts, exact up to 2^53);
// - Text      TEXT in UTF-8. `size` is the column's limit in bytes of the
//             ANSI (GBK) form of the text; a longer text is cut to it at a
//             character boundary before it is stored.
// Every column is NOT NULL; an empty text is a value, not a missing one.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tallyra::session_table {

enum class ColumnType { AutoIncrement, DateTime, Integer, Text, Float, Date };

struct Column {
  std::string_view name;
  ColumnType type;
  std::size_t size = 0;  // Text only: ANSI bytes
};

inline constexpr std::string_view kTable = "conn";
inline constexpr std::string_view kIndex = "ID";

inline constexpr Column kId{"ID", ColumnType::AutoIncrement};
inline constexpr Column kBeginTime{"BeginTime", ColumnType::DateTime};
inline constexpr Column kEndTime{"EndTime", ColumnType::DateTime};
inline constexpr Column kUseTimeI{"UseTimeI", ColumnType::Integer};
inline constexpr Column kUseTimeS{"UseTimeS", ColumnType::Text, 20};
inline constexpr Column kUseMin{"UseMin", ColumnType::Integer};
inline constexpr Column kNetName{"NetName", ColumnType::Text, 50};
inline constexpr Column kDeviceName{"DeviceName", ColumnType::Text, 50};
inline constexpr Column kClientIp{"ClientIP", ColumnType::Text, 16};
inline constexpr Column kRecByteI{"RecByteI", ColumnType::Float};
inline constexpr Column kRecByteS{"RecByteS", ColumnType::Text, 20};
inline constexpr Column kSentByteI{"SentByteI", ColumnType::Float};
inline constexpr Column kSentByteS{"SentByteS", ColumnType::Text, 20};
inline constexpr Column kUserName{"UserName", ColumnType::Text, 20};
inline constexpr Column kDate{"Date", ColumnType::Date};

// In table order.
inline constexpr std::array<Column, 15> kColumns = {
    kId,       kBeginTime, kEndTime,  kUseTimeI,  kUseTimeS,  kUseMin,   kNetName, kDeviceName,
    kClientIp, kRecByteI,  kRecByteS, kSentByteI, kSentByteS, kUserName, kDate};

// Makes the table as described above when it is missing; an existing table
// is left exactly as it is.
std::string CreateTableSql();
// Adds a missing column to an existing table, declared as above with a
// default for the rows already there (0, or an empty text). Not for ID.
std::string AddColumnSql(const Column& column);
// `name` in double quotes, as an SQL identifier.
std::string QuotedName(std::string_view name);

// Beside the table, made by the writer in the transaction of its next call
// (and filled from the rows already there), so that the viewer finds a
// day's rows through an index and totals whole days without reading their
// rows. The viewer reads the table alone when they are missing.
// - index kDateIndex on Date;
// - table kDaySums: one row per Date of conn with the number of its rows
//   ("Rows") and the sums of UseTimeI, UseMin, RecByteI and SentByteI under
//   those names, kept by triggers on every insert, update and delete.
inline constexpr std::string_view kDateIndex = "conn_Date";
inline constexpr std::string_view kDaySums = "conn_days";
inline constexpr std::array<std::string_view, 3> kDaySumsTriggers = {
    "conn_days_insert", "conn_days_update", "conn_days_delete"};

std::string CreateDateIndexSql();
// How many of kDaySums and its triggers the database holds; all of them
// or none of them count.
std::string CountDaySumsObjectsSql();
inline constexpr int kDaySumsObjects = 1 + static_cast<int>(kDaySumsTriggers.size());
// Removes whatever there is of them, then makes them and fills the table.
std::string RebuildDaySumsSql();

}  // namespace tallyra::session_table
