// The stamp in the database's user version that lets an append skip the
// shape's checks: set once the shape is whole, trusted only while the
// schema is as the stamp found it.

#include <gtest/gtest.h>

#include "tests/native/recstash/StoreFixture.h"

namespace tallyra::recstash {
namespace {

class ShapeStamp : public StoreCallsTest {
 protected:
  std::string Stamp() { return SqliteProbe(Database()).Value("PRAGMA user_version"); }
  std::string DaySums() {
    return SqliteProbe(Database()).Value("SELECT group_concat(Date || ':' || Rows) FROM conn_days");
  }
};

TEST_F(ShapeStamp, IsSetOnceTheShapeIsWholeAndStaysWhileNothingChangesIt) {
  ASSERT_EQ(Insert(Session(11, 10, 0, 60)), kSuccess);
  const std::string stamp = Stamp();
  EXPECT_NE(stamp, "0");
  ASSERT_EQ(Insert(Session(11, 11, 0, 60)), kSuccess);
  EXPECT_EQ(Stamp(), stamp);
  EXPECT_EQ(CreatDbCall(host).repair, RecordsRepair::None);
  EXPECT_EQ(Stamp(), stamp);
}

// A database of an older build has no stamp, or one of another shape: it is
// checked and mended as before, then stamped.
TEST_F(ShapeStamp, ADatabaseWithoutAMatchingStampIsMendedAndStamped) {
  for (const char* stamp : {"0", "12345"}) {
    SCOPED_TRACE(stamp);
    std::filesystem::remove_all(folder.Path() / "data");
    std::filesystem::create_directory(folder.Path() / "data");
    {
      SqliteProbe probe(Database(), true);
      probe.Query("CREATE TABLE conn (ID INTEGER PRIMARY KEY, BeginTime TEXT)");
      probe.Query(std::string("PRAGMA user_version = ") + stamp);
    }
    const StoreResult told = InsertTold(Session(11, 10, 0, 60));
    EXPECT_EQ(told.code, kSuccess);
    EXPECT_EQ(told.repair, RecordsRepair::ColumnsAdded);
    EXPECT_EQ(DaySums(), "2026-12-11:1");
    EXPECT_NE(Stamp(), stamp);
  }
}

// Another tool changed the schema after the stamp: SQLite's schema cookie
// moved on, so the stamp no longer counts and the shape is mended.
TEST_F(ShapeStamp, AShapeDamagedAfterTheStampIsMendedAtTheNextAppend) {
  ASSERT_EQ(Insert(Session(11, 10, 0, 60)), kSuccess);
  const std::string stamp = Stamp();
  SqliteProbe(Database()).Query("DROP TRIGGER conn_days_insert");
  EXPECT_EQ(Stamp(), stamp);

  ASSERT_EQ(Insert(Session(11, 11, 0, 60)), kSuccess);
  EXPECT_EQ(DaySums(), "2026-12-11:2");
  ASSERT_EQ(Insert(Session(12, 11, 0, 60)), kSuccess);
  EXPECT_EQ(DaySums(), "2026-12-11:2,2026-12-12:1");
}

// What the stamp saves: while it matches, the shape is taken as whole. Shown
// by a damage that hides from it, the schema cookie set back by hand.
TEST_F(ShapeStamp, AMatchingStampSkipsTheShapesChecks) {
  ASSERT_EQ(Insert(Session(11, 10, 0, 60)), kSuccess);
  {
    SqliteProbe probe(Database());
    const std::string cookie = probe.Value("PRAGMA schema_version");
    probe.Query("DROP TRIGGER conn_days_insert");
    probe.Query("PRAGMA schema_version = " + cookie);
  }
  ASSERT_EQ(Insert(Session(11, 11, 0, 60)), kSuccess);
  EXPECT_EQ(DaySums(), "2026-12-11:1");
}

}  // namespace
}  // namespace tallyra::recstash
