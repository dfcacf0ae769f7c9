// Rings 1,000,000 changes of Cambridge Surprise Maximus with a Bob every lead through
// CChanger::NextChange and prints changes per second (median of 5 runs).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "methods/changer.h"
#include "methods/method.h"
#include "platform/bell_chars.h"
#include "support/bench_methods.h"

int main() {
  CMethod method = CambridgeSurpriseMaximus();

  constexpr int kChanges = 1'000'000;
  std::vector<double> rates;
  std::string row;
  int calls = 0;
  for (int run = 0; run < 5; ++run) {
    // Each run starts a fresh changer from rounds, so all five runs ring the same changes and only
    // their timing differs.
    CChanger engine;
    engine.StartMethod(&method);
    row = Rounds(12);
    calls = 0;
    const auto start = std::chrono::steady_clock::now();
    // Counts the changes for which NextChange returns true; that count is printed as the bobs.
    for (int i = 0; i < kChanges; ++i)
      if (engine.NextChange(row, CALL_BOB, true)) ++calls;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    rates.push_back(kChanges / took.count());
  }
  // With five rates sorted, index 2 is the median, 0 the minimum and 4 the maximum.
  std::sort(rates.begin(), rates.end());
  std::printf("plain notation: %s\n", method.m_strNotationExp.c_str());
  // The bob count and last row come from the final run only, as each run resets them.
  std::printf("%d changes, %d bobs, last row %s\n", kChanges, calls, row.c_str());
  std::printf("changes per second (median of 5): %.0f (min %.0f, max %.0f)\n", rates[2], rates[0],
              rates[4]);
  return 0;
}
