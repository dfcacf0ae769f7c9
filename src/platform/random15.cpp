/*
 * One shared generator, seeded 1 until reseeded; free functions forward to it.
 */
#include "platform/random15.h"

CRandom15& GetRandom15() {
  static CRandom15 source;
  return source;
}

void SeedRandom15(uint32_t seed) { GetRandom15().Seed(seed); }

int Rand15() { return GetRandom15().Next(); }
