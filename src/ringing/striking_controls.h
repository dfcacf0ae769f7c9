#pragma once
// The computer's striking controls: per bell, how early or late and how unsteadily the
// computer strikes it at each stroke, whether its error carries on into the following blows
// (Sight) or the ringing returns to the rhythm at once (Rhythm), and whether the computer's own
// sound and picture and a sensor's blows are used for it. The bells view holds two whole sets
// (A and B) of these records and turns them into the interval before each blow.

#include <cstdint>

#include "platform/random15.h"

// One bell's record: eight 32-bit integers in this order. Offsets are percent of the base
// interval (negative = early); an unsteadiness u gives a random part with a standard deviation
// of u * 10 / 32 percent.
struct BellStrikingControls {
  int32_t bOn;            // 1: the bell's error is applied
  int32_t nHandOffset;    // -100..100
  int32_t nBackOffset;    // -100..100
  int32_t nHandUnsteady;  // 0..90
  int32_t nBackUnsteady;  // 0..90
  int32_t bSight;         // 1: the error carries on into the running offset; 0: Rhythm
  int32_t bOwnBell;       // 1: the computer sounds this bell and swings its picture
  int32_t bExtBell;       // 1: a sensor blow on this bell is accepted

  void Reset() { *this = BellStrikingControls{1, 0, 0, 0, 0, 0, 1, 1}; }
};
static_assert(sizeof(BellStrikingControls) == 32, "eight 32-bit integers");

inline constexpr int kStrikingSetBells = 24;

// Entry k (0..30) is 10000 * (Phi(k / 10) - 1/2) rounded, Phi the standard normal
// distribution function; entry 31 is 5000. Strictly rising.
extern const int g_HalfNormalTable[32];

// A normally distributed number in tenths of a standard deviation, -30..31, from one draw r
// (0..32767) of the 15-bit random source.
int GaussFromRandom15(int r);
// The same from the given source (by default the program's shared one).
int GaussRandom(CRandom15& source);
int GaussRandom();

// How far a bell of a band of moving ringers with weighted bells strikes ahead of the rhythm,
// in tens of percent of the base interval: heavier bells strike earlier. 0 for a bell outside
// the table (moving ringers are never used above 16 bells).
int WeightedRingerAdvance(int nBells, int bell);
