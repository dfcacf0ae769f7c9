#pragma once
// The striking record: every blow struck since the records were last reset (bell, place, time and,
// once measured, its error), where each row starts, and per-bell error sums, points and histograms
// kept apart for handstrokes and backstrokes.
//
// The blow and row arrays are allocated once, at their full size, when the record is made; adding
// a blow or an error only writes into them, so ringing never waits on the allocator. A full record
// drops further blows. Used only on the UI thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int MAX_STRIKING_BLOWS = 350000;
inline constexpr int MAX_STRIKING_ROWS = 60000;

// The error of a blow that was not measured; everything that reads the blows skips it.
inline constexpr int STRIKE_ERROR_NONE = -9999;

// Set in a row-start entry for a handstroke row; the blow index is the entry without it.
inline constexpr int32_t ROW_HANDSTROKE = 0x40000000;
inline constexpr int32_t ROW_START_INDEX_MASK = ~ROW_HANDSTROKE;

// The least number of new blows worth a further Lowndes file.
inline constexpr int LOWNDES_MIN_BLOWS = 60;

// Absolute error percents at which the histogram bins and the error colours change.
inline constexpr int STRIKE_ERROR_BANDS[] = {8, 20, 50, 90};
inline constexpr int STRIKE_HIST_BINS = 9;

// How a bell came to a blow's place, from its place and its two previous blows' places.
enum BlowType : int32_t {
  BLOW_ANY = 0,         // no place known
  BLOW_HUNT_UP = 1,     // moved to a later place
  BLOW_HUNT_DOWN = 2,   // moved to an earlier place
  BLOW_DODGE_UP = 3,    // stepped back down to the place of two blows ago
  BLOW_DODGE_DOWN = 4,  // stepped back up to the place of two blows ago
  BLOW_PLACE_UP = 5,    // same place as the previous blow, which was later than the one before
  BLOW_PLACE_DOWN = 6,  // same place as the previous blow, which was earlier than the one before
  BLOW_LONG_PLACE = 7,  // same place as both previous blows, or nothing to compare with
};
inline constexpr int BLOW_TYPE_COUNT = 8;

// The blow types' names, as the review's filter list shows them.
extern const char* const g_BlowTypeNames[BLOW_TYPE_COUNT];

// One recorded blow.
struct CStrikingData {
  char bell = 0;       // the bell's character in g_BellChars
  float fplace = 0;    // where it fell, in intervals from the row's ideal start (on time = iplace)
  int32_t iplace = 0;  // its place in the row as rung, first place 0; -1 when not known
  int32_t error = STRIKE_ERROR_NONE;  // percent of the base interval, negative = early
  int32_t stroke = 0;                 // 1 handstroke, 0 backstroke
  int32_t type = BLOW_ANY;            // BlowType
  uint32_t time = 0;                  // GetTimeMs when it struck
};

class CStrikingStats {
 public:
  CStrikingStats();
  virtual ~CStrikingStats() = default;
  CStrikingStats(const CStrikingStats&) = delete;
  CStrikingStats& operator=(const CStrikingStats&) = delete;

  // The bodies of the striking files (see stk_file.h and striking_files.h), appended to out with
  // CR LF line ends. Writing changes nothing in the record: the caller marks it saved, or the
  // Lowndes blows written, once the file is safely on disk.
  virtual void WriteStk(std::string& out) const;
  virtual void WriteCsv(std::string& out) const;
  virtual void WriteLowndes(std::string& out) const;
  // After a Lowndes file is written: the next one starts after the last blow.
  virtual void MarkLowndesWritten();
  // Whether enough blows have been added since the last Lowndes file for another one; when not
  // and bWarn, tells the user so.
  virtual bool CanSaveLowndes(bool bWarn);
  // Reads a .stk body of the given version and slot count; the record changes only when the
  // whole body is good.
  virtual bool ReadStk(std::string_view body, int version, int slots);

  // Appends a blow of bell (0..23). iplace is -1 for blows whose place is not known.
  virtual void AddBlow(int bell, int stroke, bool firstOfRow, float fplace, int iplace, uint32_t t);
  // Records the measured error (ms, negative = early) of the blow of bell struck at time t.
  // Records nothing while no positive interval is set.
  virtual void SetError(int bell, int stroke, int errMs, uint32_t t);
  // Resets the statistics; with clearBlows also the blows and rows.
  virtual void Init(int nBells, bool clearBlows);
  virtual void SetInterval(int ms) { m_nInterval = ms; }

  // Mean points (0 to 10) per measured blow of bell, -1 when none was measured.
  virtual float GetScore(int bell) const;
  // Colour (0x00BBGGRR) of an error's band; the sign plays no part.
  virtual uint32_t GetErrorColour(int errPercent) const;
  // Histogram bin 0..8 of an error: early errors low, late ones high, on time in bin 4.
  virtual int GetErrorBin(int errPercent) const;
  // A bin's count as a fraction of the largest count in either histogram.
  virtual float GetHistFraction(int bell, int stroke, int bin) const;

  bool m_bInUse = false;  // the striking review is open on these records
  bool m_bSaved = true;   // nothing added since reset, written or read
  bool m_bLive = true;    // from ringing in this run, not read from a file
  int m_nBells = 0;
  std::vector<int32_t> m_RowStart;      // MAX_STRIKING_ROWS entries; see ROW_HANDSTROKE
  std::vector<CStrikingData> m_Blows;   // MAX_STRIKING_BLOWS entries; m_nBlows of them used
  int m_nRows = 0;
  int m_nBlows = 0;
  int m_nLowestBell = 24;       // lowest bell added since the last Lowndes file, 24 none
  int m_nLastLowndesBlow = -1;  // last blow written to a Lowndes file
  int m_HandErrSum[24] = {};
  int m_HandAbsErrSum[24] = {};
  int m_HandCount[24] = {};
  int m_BackErrSum[24] = {};
  int m_BackAbsErrSum[24] = {};
  int m_BackCount[24] = {};
  int m_Points[24] = {};  // -1 for bells read from files that kept no points
  int m_HandHist[24][STRIKE_HIST_BINS] = {};
  int m_BackHist[24][STRIKE_HIST_BINS] = {};
  int m_nHistMax = 0;
  int m_nInterval = -1;  // base stroke interval in ms, -1 until set

 private:
  int BlowTypeFor(char bellChar, int iplace) const;
};
