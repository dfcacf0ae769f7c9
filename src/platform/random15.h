#pragma once
// A seedable source of 15-bit random numbers (0..32767) for random touches and the like.
// The sequence is the classic linear congruential one, so a seed always gives the same touch.

#include <cstdint>

class CRandom15 {
 public:
  explicit CRandom15(uint32_t seed = 1) : m_state(seed) {}
  void Seed(uint32_t seed) { m_state = seed; }
  int Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7fff);
  }

 private:
  uint32_t m_state;
};

inline constexpr int kRandom15Max = 32767;

// The program's shared source, used from the UI thread only.
CRandom15& GetRandom15();
// Seed it from the time (at start-up) or with a fixed value (tests).
void SeedRandom15(uint32_t seed);
int Rand15();
