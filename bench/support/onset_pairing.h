#pragma once
// Blows paired with the onsets found in the captured sound. A click that did not sound, or a
// sound that was no blow, must not shift every later pair: each onset goes to the blow whose
// ideal time is nearest it (if within `withinMs` of it), each blow keeps the nearest of the
// onsets that came to it, and what is left over on either side is reported, not measured.

#include <cstddef>
#include <vector>

struct OnsetPairs {
  std::vector<double> errors;        // onset less ideal (ms), one per paired blow, in order
  std::vector<std::size_t> unheard;  // blows no onset came to
  std::vector<std::size_t> stray;    // onsets that no blow kept, in order
};

// `idealMs` and `onsetMs` in rising order, in the same time base.
OnsetPairs PairBlowsWithOnsets(const std::vector<double>& idealMs,
                               const std::vector<double>& onsetMs, double withinMs);

// Prints, when a blow went unheard or an onset unpaired, one indented line naming them: the
// blows by number from 1, the onsets by their time from the first blow's ideal time.
void PrintUnpaired(const OnsetPairs& pairs, const std::vector<double>& idealMs,
                   const std::vector<double>& onsetMs);
