/*
 * Turns one 15-bit random draw into a normal deviate by a halving search of the half-normal table,
 * and reads the weighted advance of moving ringers from fixed per-band tables.
 */
#include "ringing/striking_controls.h"

const int g_HalfNormalTable[32] = {0,    398,  793,  1179, 1554, 1915, 2257, 2580,
                                   2881, 3159, 3413, 3643, 3849, 4032, 4192, 4332,
                                   4452, 4554, 4641, 4713, 4772, 4821, 4861, 4893,
                                   4918, 4938, 4953, 4965, 4974, 4981, 4987, 5000};

int GaussFromRandom15(int r) {
  if (r < 0) r = 0;
  if (r > kRandom15Max) r = kRandom15Max;
  // The lower half of the draws gives 0..-30, the upper half 1..31; within a half the draw is
  // a probability 0..5000 looked up in the half-normal table.
  const int u = r * 10000 / kRandom15Max;
  // Draws 0..16383 fall in the lower half and 16384..32767 in the upper one.
  const bool lower = r * 10000 < 163835000;
  const int v = lower ? u : u - 5000;
  // The step halves from 8 down to 1, moving i toward the pair of entries around v. r = 0 gives v
  // = 0 and ends at i = 1, returning 0. r = 32767 gives v = 5000 and climbs to i = 31.
  int i = 16;
  int step = 16;
  while (step > 0) {
    step /= 2;
    if (g_HalfNormalTable[i] < v)
      i += step;
    else if (g_HalfNormalTable[i - 1] > v)
      i -= step;
    else
      break;
  }
  return lower ? 1 - i : i;
}

int GaussRandom(CRandom15& source) { return GaussFromRandom15(source.Next()); }

int GaussRandom() { return GaussRandom(GetRandom15()); }

int WeightedRingerAdvance(int nBells, int bell) {
  static const int k6[] = {0, 0, 0, 1, 3, 6};
  static const int k8[] = {0, 0, 0, 0, 1, 2, 4, 7};
  static const int k10[] = {0, 0, 0, 0, 0, 1, 2, 3, 5, 8};
  static const int k12[] = {0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 6, 9};
  static const int k14[] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 9};
  static const int k16[] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 9};
  struct Table {
    int maxBells;
    const int* advance;
    int size;
  };
  static const Table tables[] = {{6, k6, 6},    {8, k8, 8},    {10, k10, 10},
                                 {12, k12, 12}, {14, k14, 14}, {16, k16, 16}};
  if (bell < 0) return 0;
  // The first table big enough for the band is used: 7 bells read k8, so bell 7 gives 7, and a
  // bell past the table's end gives 0.
  for (const Table& t : tables)
    if (nBells <= t.maxBells) return bell < t.size ? t.advance[bell] : 0;
  return 0;
}
