#pragma once
// Rows rebuilt from free ringing. While the program is not ringing, people may still ring bells
// from keys or sensors; such blows carry only a bell and a time. The buffer holds them until the
// row after the one in hand has been rung, works out from each bell's hand-to-back (or
// back-to-hand) gap how long a row, the handstroke gap and one interval last, finds where the row
// started, and then hands each blow of that row to the striking record with its stroke, a
// row-start flag and a fractional place. A pause of more than ten seconds ends a touch.
//
// The record and the number of bells are reached through the owner (the ringing document).
// UI thread only. Work per blow is bounded by the few rows held.
//
// Split by job: sp_striking_buffer.cpp takes blows, hands rows on and flushes;
// sp_striking_timing.cpp estimates the row length and finds the row starts.

#include <cstdint>
#include <vector>

class CStrikingStats;

// What the buffer needs of its owner: the striking record and the owner's number of bells
// (with which the record is reset when a new band starts).
class IStrikingRecordOwner {
 public:
  virtual ~IStrikingRecordOwner() = default;
  virtual CStrikingStats& GetStrikingRecord() = 0;
  virtual int GetStrikingBells() const = 0;
};

// One held blow.
struct CSPStrikingData {
  int32_t bell = -1;      // 0..23; -1 removed
  uint32_t time = 0;      // GetTimeMs when it struck
  int32_t parity = 0;     // 1 handstroke, 0 backstroke, by the bell's count of blows
  bool emitted = false;   // already handed to the record
};

// A pause longer than this between two blows ends the touch.
inline constexpr uint32_t SP_RESTART_GAP = 10000;
// Flush's upTo for every held blow.
inline constexpr uint32_t kFlushAll = 0xFFFFFFFF;

class CSPStrikingBuffer {
 public:
  CSPStrikingBuffer() = default;
  virtual ~CSPStrikingBuffer() = default;

  // Hands every held blow earlier than upTo that has not been handed on to the record, and drops
  // the held blows before upTo; kFlushAll hands on everything. Times are compared on the
  // wrapping clock, so a touch may run across its wrap.
  virtual void Flush(uint32_t upTo);
  // Starts afresh; a null owner keeps the one there is.
  virtual void Init(IStrikingRecordOwner* owner);
  // One free-ringing blow of bell (0..23) at time t.
  virtual void AddBlow(int bell, uint32_t t);

  // Read by tests and the owner.
  int Rows() const { return m_nRows; }
  int Interval() const { return m_nInterval; }
  int RowLength() const { return m_nRowLength; }
  int HandstrokeGap() const { return m_nHandstrokeGap; }
  int BellsReported() const { return m_nBellsReported; }
  std::size_t HeldBlows() const { return m_Blows.size(); }

 protected:
  // Corrects the measured gaps of bells that swapped between the measured row and the next;
  // false when the two rows' orders differ by more than swaps of neighbours.
  virtual bool CorrectGapsForSwaps(int stroke);
  // Measures each bell's gap from its blow of the other stroke to its next blow.
  virtual void BuildGaps(int stroke);
  virtual void FindRowStart(int stroke);
  virtual void AdjustRowStart(int stroke);
  virtual bool AllBellsOnStroke(int parity) const;
  virtual void RemoveBlow(int index);
  // The row length (stroke 0), or the backstroke row plus the handstroke gap (stroke 1), in ms.
  virtual int EstimateRowLength(int stroke);

 private:
  bool RowComplete(int bell, int wantParity) const;
  // How many strokes the bell has moved on by with a blow at t: normally 1.
  int StrokesSinceLastBlow(int bell, uint32_t t) const;
  // Hands on the held blows of the row that starts at start, up to the next row's start.
  void EmitRow(uint32_t start, int stroke, uint32_t nextStart, uint32_t cutOff);
  void Purge(int stroke);
  void HandOn(const CSPStrikingData& blow, int stroke, bool firstOfRow, uint32_t rowStart,
              int orderInRow);
  // The first run of m_nBellsHeard held blows of this parity: its first index, or -1.
  int FirstRun(int parity) const;
  uint32_t& RowStartOf(int stroke) { return stroke == 1 ? m_dwHandRowStart : m_dwBackRowStart; }

  int32_t m_Count[24] = {};
  int32_t m_Held[24] = {};
  int32_t m_Gap[24] = {};
  int32_t m_NextRowOrder[24] = {};
  int32_t m_RowOrder[24] = {};
  int32_t m_Penalty[24] = {};
  int m_nPhase = 1;           // 1: a handstroke row is to complete next; 0: a backstroke row
  int m_nRowLength = 0;       // ms from a handstroke row's start to the next backstroke row's
  int m_nHandstrokeGap = 0;   // ms added before a handstroke row
  int m_nInterval = 0;        // ms between blows
  int m_nBellsReported = 0;   // band size the record was last reset for
  int m_nRows = 0;            // rows completed since Init
  uint32_t m_dwLastBlow = 0;
  IStrikingRecordOwner* m_pDoc = nullptr;
  bool m_bFirstRow = true;
  int m_nBellsHeard = 0;
  int m_nLowestBell = 24;     // added to every place handed on
  bool m_bFirstBlow = true;
  uint32_t m_dwBackRowStart = 0;
  uint32_t m_dwHandRowStart = 0;
  bool m_bRowTiming = false;  // a row has been measured since Init: the row starts hold
  std::vector<CSPStrikingData> m_Blows;  // in order of arrival
  uint32_t m_LastBlowOf[24] = {};        // each bell's latest blow
};
