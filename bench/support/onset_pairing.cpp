/*
 * Pairs ideal blow times with heard onsets in one forward pass, then reports the errors of the
 * kept pairs and lists what is left over on either side.
 */
#include "support/onset_pairing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

OnsetPairs PairBlowsWithOnsets(const std::vector<double>& idealMs,
                               const std::vector<double>& onsetMs, double withinMs) {
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> kept(idealMs.size(), kNone);  // each blow's nearest onset so far
  OnsetPairs pairs;
  std::size_t blow = 0;
  for (std::size_t onset = 0; onset < onsetMs.size(); ++onset) {
    const double t = onsetMs[onset];
    // Both rise, so the nearest blow never moves back.
    while (blow + 1 < idealMs.size() &&
           std::fabs(idealMs[blow + 1] - t) < std::fabs(idealMs[blow] - t))
      ++blow;
    // With no blows, or the nearest more than withinMs away, the onset is stray; with ideals 200
    // and 400 and withinMs 100, an onset at 290 is nearest blow 0 (90 < 110) and pairs at +90,
    // while one at 305 pairs with blow 1 at −95.
    if (idealMs.empty() || std::fabs(t - idealMs[blow]) > withinMs) {
      pairs.stray.push_back(onset);
      continue;
    }
    std::size_t& mine = kept[blow];
    if (mine == kNone) {
      mine = onset;
    } else if (std::fabs(t - idealMs[blow]) < std::fabs(onsetMs[mine] - idealMs[blow])) {
      pairs.stray.push_back(mine);
      mine = onset;
    } else {
      pairs.stray.push_back(onset);
    }
  }
  for (std::size_t b = 0; b < idealMs.size(); ++b) {
    if (kept[b] == kNone)
      pairs.unheard.push_back(b);
    else
      pairs.errors.push_back(onsetMs[kept[b]] - idealMs[b]);
  }
  // Displaced onsets were pushed late and out of order, so stray is sorted here.
  std::sort(pairs.stray.begin(), pairs.stray.end());
  return pairs;
}

void PrintUnpaired(const OnsetPairs& pairs, const std::vector<double>& idealMs,
                   const std::vector<double>& onsetMs) {
  if (pairs.unheard.empty() && pairs.stray.empty()) return;
  constexpr std::size_t kListed = 8;
  std::printf("    %zu blows not heard", pairs.unheard.size());
  for (std::size_t i = 0; i < std::min(kListed, pairs.unheard.size()); ++i)
    std::printf("%s%zu", i ? ", " : ": ", pairs.unheard[i] + 1);
  if (pairs.unheard.size() > kListed) std::printf(", ...");
  std::printf("; %zu onsets that were no blow", pairs.stray.size());
  const double from = idealMs.empty() ? 0.0 : idealMs.front();
  for (std::size_t i = 0; i < std::min(kListed, pairs.stray.size()); ++i)
    std::printf("%s%+.1f ms", i ? ", " : ": at ", onsetMs[pairs.stray[i]] - from);
  if (pairs.stray.size() > kListed) std::printf(", ...");
  std::printf("\n");
}
