/*
 * Checks the SQLite wrapper against a real database file in a temporary folder. A Transaction
 * rolls back unless committed, and each failure here surfaces as a DatabaseError carrying SQLite's
 * message and a nonzero code. A progress watch interrupts a statement only while the watch object
 * lives. The fixture creates table t for each test, and Count reads it through a separate probe
 * connection.
 */
#include <gtest/gtest.h>

#include "common/sqlite/Transaction.h"
#include "tests/recstash/SqliteProbe.h"

namespace tallyra::sqlite {
namespace {

class SqliteTest : public ::testing::Test {
 protected:
  SqliteTest() { db.Execute("create table t (x integer)"); }

  std::string Count() { return testing::SqliteProbe(file).Value("select count(*) from t"); }

  testing::TempFolder folder;
  std::filesystem::path file = folder.Path() / "t.db";
  // Declared after folder and file, and members initialise in declaration order, so the path is
  // ready when the database opens.
  Database db{file.string(), OpenMode::ReadWriteCreate};
};

TEST_F(SqliteTest, ATransactionLeftWithoutCommitLeavesNothing) {
  {
    Transaction abandoned(db, Transaction::Kind::Immediate);
    db.Execute("insert into t values (1)");
  }
  // The abandoned transaction went out of scope uncommitted, so its insert must be gone when seen
  // from another connection.
  EXPECT_EQ(Count(), "0");
  Transaction kept(db);
  db.Execute("insert into t values (2)");
  kept.Commit();
  EXPECT_EQ(Count(), "1");
}

TEST_F(SqliteTest, FailuresCarrySqlitesMessageAndCode) {
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { db.Prepare("select y from t"); }, "no such column: y"},
      {[&] { db.Prepare("insert into t values (:x)").Bind("y", std::int64_t{1}); },
       "no parameter :y"},
      {[&] { db.Execute("insert into nowhere values (1)"); }, "no such table: nowhere"},
      {[&] { Database(file.string(), OpenMode::ReadOnly).Execute("insert into t values (1)"); },
       "attempt to write a readonly database"},
      {[&] { Database((folder.Path() / "none.db").string(), OpenMode::ReadWrite); },
       "unable to open database file"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const DatabaseError& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_NE(error.Code(), 0);
      EXPECT_FALSE(error.Interrupted());
    }
  }
}

TEST_F(SqliteTest, AWatchThatAsksToStopInterruptsOnlyWhileItLives) {
  const char* sql =
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
      "select count(*) from n";
  Statement count = db.Prepare(sql);
  {
    // A callback returning true asks SQLite to stop every 100 steps. The watch dies with this
    // scope, so the fresh statement below runs to its count of 100000.
    auto watch = db.WatchProgress(100, [] { return true; });
    try {
      count.Step();
      ADD_FAILURE() << "not interrupted";
    } catch (const DatabaseError& error) {
      EXPECT_TRUE(error.Interrupted());
    }
  }
  Statement again = db.Prepare(sql);
  ASSERT_TRUE(again.Step());
  EXPECT_EQ(again.Integer(0), 100000);
}

}  // namespace
}  // namespace tallyra::sqlite
