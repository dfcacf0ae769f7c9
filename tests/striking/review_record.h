#pragma once
// A small striking record for the review's tests: four bells, six rows from a handstroke row,
// each bell at its place in the row. Every blow is 100 ms after the one before (one interval,
// so an error in ms is the same number of percent), with a 100 ms handstroke gap; the blows of
// one bell are measured with the errors given, row by row.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bell_chars.h"
#include "striking/striking_stats.h"

inline const std::vector<std::string> kReviewRows = {"1234", "2143", "2413", "4231", "4321", "3412"};
// Bell 2's errors, row by row (percent): early ones negative.
inline const std::vector<int> kBell2Errors = {10, -20, 30, -40, 50, -60};

// The time of the k-th blow of row r.
inline uint32_t ReviewBlowTime(int r, int k) {
  return 1000 + static_cast<uint32_t>(r * 400 + (r / 2) * 100 + k * 100);
}

inline void FillReviewRecord(CStrikingStats& stats, int measuredBell = 1,
                             const std::vector<int>& errors = kBell2Errors) {
  stats.Init(4, true);
  stats.SetInterval(100);
  for (std::size_t r = 0; r < kReviewRows.size(); ++r) {
    const int stroke = r % 2 == 0 ? 1 : 0;
    for (int k = 0; k < 4; ++k) {
      const int bell = BellIndex(kReviewRows[r][static_cast<std::size_t>(k)]);
      const int err = bell == measuredBell ? errors[r] : 0;
      const uint32_t t = ReviewBlowTime(static_cast<int>(r), k);
      stats.AddBlow(bell, stroke, k == 0, static_cast<float>(k) + static_cast<float>(err) / 100.0f, k,
                    t);
      if (bell == measuredBell) stats.SetError(bell, stroke, err, t);
    }
  }
}
