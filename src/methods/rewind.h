#pragma once
// The rewind history: one record per pair of rows rung (60,000 rows in all), from which ringing
// can restart at an earlier row. The document writes fields 0 to 6 of a record, the change
// engine fields 7 to 18. Records start zeroed; a field reads back only once it has been written,
// so a restart never picks up a position that was never saved.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum RewindField {
  kRewindElapsed = 0,            // int64_t: elapsed seconds
  kRewindChangesRung = 1,        // int
  kRewindBellsNeeded = 2,        // int
  kRewindRow = 3,                // std::string: the row
  kRewindStopAtRounds = 4,       // int (bool)
  kRewindSavedStopAtRounds = 5,  // int (bool)
  kRewindLowestPersonBell = 6,   // int
  kRewindMethodID = 7,           // int: the change engine's fields from here on
  kRewindMethodRef = 8,          // int: a RewindMethodRef code
  kRewindCallChangeIndex = 9,
  kRewindRounds = 10,
  kRewindStepping = 11,
  kRewindCompIndex = 12,
  kRewindEngineChanges = 13,
  kRewindPos = 14,
  kRewindPlainPos = 15,
  kRewindInCall = 16,
  kRewindSelMethodID = 17,
  kRewindCallUnderway = 18,  // written only while a call is being rung; a "*" Single's
                             // place above the low byte
  kRewindFieldCount = 19,
};

// Field 8 holds which method the engine was ringing as a code, never as a pointer: a MethodID
// (0 or more) or one of these.
inline constexpr int kRewindMethodNone = -1;
inline constexpr int kRewindMethodCallChanges = -2;

struct RewindRecord {
  int64_t elapsed = 0;
  std::string row;
  std::array<int, kRewindFieldCount> ints{};  // by field number; 0 and 3 unused
  uint32_t written = 0;                        // bit f set once field f has been stored
};

class CRewind {
 public:
  static constexpr int kRecords = 30000;
  static constexpr int kInnerRecords = 1500;

  CRewind();
  virtual ~CRewind();
  CRewind(const CRewind&) = delete;
  CRewind& operator=(const CRewind&) = delete;

  // Each returns false, copying nothing, when the record number is out of range, the field is
  // out of range or of another type, or the field has never been written in that record.
  bool GetField(int record, int field, int64_t* out) const;      // field 0
  bool GetField(int record, int field, std::string* out) const;  // field 3
  bool GetField(int record, int field, int* out) const;          // every other field

  // Store a field, allocating the record at its first write (whatever the field). True only
  // when a record was allocated; an out-of-range record, field or type stores nothing.
  bool SetField(int record, int field, int64_t in);
  bool SetField(int record, int field, const std::string& in);
  bool SetField(int record, int field, int in);  // field 0 takes an int too

  // True when the field has been stored in that record.
  bool IsWritten(int record, int field) const;

 private:
  const RewindRecord* Find(int record) const;
  RewindRecord* FindOrAllocate(int record, bool* allocated);

  std::array<RewindRecord, kInnerRecords> m_inner;
  std::vector<std::unique_ptr<RewindRecord>> m_outer;  // records kInnerRecords.. on the heap
};
