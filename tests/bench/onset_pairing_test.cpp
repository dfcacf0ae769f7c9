// The benchmarks' pairing of blows with the onsets heard: a missed or an extra onset costs one
// pair and is reported, and never shifts the pairs after it.

#include <gtest/gtest.h>

#include <vector>

#include "support/onset_pairing.h"

namespace {

struct Case {
  const char* name;
  std::vector<double> ideal, onsets;
  std::vector<double> errors;
  std::vector<std::size_t> unheard, stray;
};

// Blows every 200 ms; onsets mostly 3 ms late.
const Case kCases[] = {
    {"every blow heard", {200, 400, 600, 800}, {203, 403, 598, 803}, {3, 3, -2, 3}, {}, {}},
    {"one blow not heard", {200, 400, 600, 800, 1000}, {203, 403, 803, 1003},
     {3, 3, 3, 3}, {2}, {}},
    {"a sound that was no blow", {200, 400, 600}, {203, 290, 403, 603}, {3, 3, 3}, {}, {1}},
    {"two onsets near one blow: the nearer is kept", {200, 400, 600}, {203, 395, 430, 603},
     {3, -5, 3}, {}, {2}},
    {"the nearer comes second", {200, 400}, {203, 385, 398}, {3, -2}, {}, {1}},
    {"late by most of a gap, still its own", {200, 400, 600}, {290, 490, 690}, {90, 90, 90}, {}, {}},
    {"far from every blow", {200, 400}, {203, 403, 5000}, {3, 3}, {}, {2}},
    {"before the first blow", {200, 400}, {-500, 203, 403}, {3, 3}, {}, {0}},
    {"nothing heard", {200, 400}, {}, {}, {0, 1}, {}},
    {"no blows", {}, {203}, {}, {}, {0}},
};

}  // namespace

TEST(OnsetPairing, EachBlowKeepsItsNearestOnsetAndTheRestIsReported) {
  for (const Case& c : kCases) {
    const OnsetPairs pairs = PairBlowsWithOnsets(c.ideal, c.onsets, 100.0);
    EXPECT_EQ(pairs.errors, c.errors) << c.name;
    EXPECT_EQ(pairs.unheard, c.unheard) << c.name;
    EXPECT_EQ(pairs.stray, c.stray) << c.name;
  }
}
