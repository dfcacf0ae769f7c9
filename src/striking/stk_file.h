#pragma once
// The .stk file: the whole striking record as text, one value per line, and the only striking
// file that can be opened again. Versions 1011 to 1014 are read; 1014 is written.
//
// A file is parsed completely into StkContents, with every count, index and value checked,
// before anything of the record changes; a file that fails anywhere changes nothing. The parser
// reads each byte once, so its time is linear in the file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "striking/striking_stats.h"

inline constexpr int STK_VERSION = 1014;
inline constexpr int STK_OLDEST_VERSION = 1011;
inline constexpr int STK_SLOTS = 24;

// Each bell's trace line in the review: its trace index (-1 none) and the colour of its
// figures (0x00BBGGRR). The review keeps these; the .stk file stores them.
struct StrikingLineStyles {
  int32_t index[24];
  uint32_t colour[24];
};

// Everything a .stk file holds, checked, ready to replace the record.
struct StkContents {
  int version = 0;
  int slots = 0;
  int32_t lineIndex[24] = {};   // read only by version 1014, for `slots` bells
  uint32_t lineColour[24] = {};
  int handAbsErrSum[24] = {};
  int backAbsErrSum[24] = {};
  int handErrSum[24] = {};
  int backErrSum[24] = {};
  int handCount[24] = {};
  int backCount[24] = {};
  int points[24] = {};
  int nRows = 0;
  int nBlows = 0;
  int nBells = 0;
  int nInterval = 0;
  std::vector<int32_t> rowStarts;
  std::vector<CStrikingData> blows;
  int handHist[24][STRIKE_HIST_BINS] = {};
  int backHist[24][STRIKE_HIST_BINS] = {};
  int histMax = 0;
};

// The body of a .stk file after its header (version, slot count and line styles), for the
// version and slot count given; false when it is damaged or truncated.
bool ParseStkBody(std::string_view body, int version, int slots, StkContents& out);

// A whole .stk file, header included. The version is out->version even when the rest fails.
bool ParseStkFile(std::string_view text, StkContents& out);

// Replaces the record with what the file held: the record is no longer live, counts as saved,
// and its whole length may go into the next Lowndes file. The line styles of the slots read
// go to *styles when it is given.
void CommitStk(CStrikingStats& stats, const StkContents& contents, StrikingLineStyles* styles);

// The header of a file of the current version: version, slot count and the line styles.
void WriteStkHeader(std::string& out, const StrikingLineStyles& styles);

// A float as the program's text files have always held it: at most 6 significant digits, no
// trailing zeros ("3.25", "-1", "12").
std::string FormatStkFloat(float value);
