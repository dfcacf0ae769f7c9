/*
 * Checks the rewind store, which holds typed fields in numbered records. A field reads back only
 * after a write of its own type. SetField returns true only when that call allocated the record:
 * records up to 1499 exist from the start, those from 1500 to 29999 are made at their first write,
 * and indices outside that range are refused.
 */
#include "methods/rewind.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Rewind, FieldsReadBackOnlyOnceWritten) {
  auto rewind = std::make_unique<CRewind>();
  int value = 77;
  std::string row = "unchanged";
  int64_t elapsed = 5;
  // A record never written is refused, so a restart cannot pick up undefined fields.
  EXPECT_FALSE(rewind->GetField(0, kRewindPos, &value));
  EXPECT_FALSE(rewind->GetField(0, kRewindRow, &row));
  EXPECT_FALSE(rewind->GetField(0, kRewindElapsed, &elapsed));
  // A refused read leaves the output variables as they were.
  EXPECT_EQ(value, 77);
  EXPECT_EQ(row, "unchanged");

  EXPECT_FALSE(rewind->SetField(0, kRewindElapsed, int64_t{1} << 40));  // inner: no allocation
  EXPECT_FALSE(rewind->SetField(0, kRewindRow, std::string("214365")));
  EXPECT_FALSE(rewind->SetField(0, kRewindPos, 12));
  // Each write to record 0 returned false only because the record already existed; the values were
  // stored, and 2 to the 40th reads back whole.
  EXPECT_TRUE(rewind->GetField(0, kRewindElapsed, &elapsed));
  EXPECT_EQ(elapsed, int64_t{1} << 40);
  EXPECT_TRUE(rewind->GetField(0, kRewindRow, &row));
  EXPECT_EQ(row, "214365");
  EXPECT_TRUE(rewind->GetField(0, kRewindPos, &value));
  EXPECT_EQ(value, 12);
  // Another field of the same record is still unwritten.
  EXPECT_FALSE(rewind->GetField(0, kRewindPlainPos, &value));
  EXPECT_EQ(value, 12);
}

TEST(Rewind, RecordsPastTheInnerOnesAreAllocatedAtTheirFirstWrite) {
  auto rewind = std::make_unique<CRewind>();
  // 1499 is the last inner record, so only a write from 1500 on allocates and returns true.
  EXPECT_FALSE(rewind->SetField(1499, kRewindMethodID, 3));
  EXPECT_TRUE(rewind->SetField(1500, kRewindMethodID, 4));
  EXPECT_FALSE(rewind->SetField(1500, kRewindInCall, 1));  // already there
  EXPECT_TRUE(rewind->SetField(29999, kRewindMethodRef, kRewindMethodCallChanges));
  // 30000 and -1 lie outside the records, so these writes return false and store nothing.
  EXPECT_FALSE(rewind->SetField(30000, kRewindMethodID, 5));
  EXPECT_FALSE(rewind->SetField(-1, kRewindMethodID, 5));

  int value = 0;
  EXPECT_TRUE(rewind->GetField(1500, kRewindMethodID, &value));
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(rewind->GetField(29999, kRewindMethodRef, &value));
  EXPECT_EQ(value, kRewindMethodCallChanges);
  EXPECT_FALSE(rewind->GetField(30000, kRewindMethodID, &value));
  EXPECT_FALSE(rewind->GetField(1501, kRewindMethodID, &value));  // never allocated

  // The first write allocates the record even when it stores nothing; the next does not.
  struct Case {
    int record, field;
    bool isString;
  };
  // Field 19, an int into the row field, a string into the position field and field -1 each store
  // nothing, yet each still allocates its record.
  for (const Case& c : {Case{1600, 19, false}, Case{1601, kRewindRow, false},
                        Case{1602, kRewindPos, true}, Case{1603, -1, false}}) {
    const bool allocated = c.isString ? rewind->SetField(c.record, c.field, std::string("12"))
                                      : rewind->SetField(c.record, c.field, 1);
    EXPECT_TRUE(allocated) << c.record;
    EXPECT_FALSE(rewind->SetField(c.record, kRewindPos, 2)) << c.record;
    EXPECT_TRUE(rewind->GetField(c.record, kRewindPos, &value)) << c.record;
    EXPECT_FALSE(rewind->IsWritten(c.record, kRewindRow)) << c.record;
  }
}

TEST(Rewind, FieldNumberAndTypeMustAgree) {
  auto rewind = std::make_unique<CRewind>();
  EXPECT_FALSE(rewind->SetField(2, 19, 1));
  EXPECT_FALSE(rewind->SetField(2, kRewindRow, 1));
  EXPECT_FALSE(rewind->SetField(2, kRewindPos, std::string("123")));
  EXPECT_FALSE(rewind->IsWritten(2, kRewindRow));
  EXPECT_FALSE(rewind->IsWritten(2, kRewindPos));

  rewind->SetField(2, kRewindElapsed, 9);  // an int widens into the 64-bit field
  int64_t elapsed = 0;
  int narrow = 0;
  EXPECT_TRUE(rewind->GetField(2, kRewindElapsed, &elapsed));
  EXPECT_EQ(elapsed, 9);
  // The 64-bit field cannot be read into an int, and field 19 reads as nothing.
  EXPECT_FALSE(rewind->GetField(2, kRewindElapsed, &narrow));
  EXPECT_FALSE(rewind->GetField(2, 19, &narrow));
}
