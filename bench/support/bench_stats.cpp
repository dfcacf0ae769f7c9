/*
 * Sorts copies of the figures to take nearest-rank percentiles, and reduces errors to a signed
 * median and the sizes at the top.
 */
#include "support/bench_stats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

double Percentile(std::vector<double> figures, double p) {
  if (figures.empty()) return 0;
  std::sort(figures.begin(), figures.end());
  const double last = static_cast<double>(figures.size() - 1);
  // Nearest rank, rounded: of 5 figures, p = 0.99 takes index 0.99 × 4 + 0.5 = 4.46, so 4, the
  // largest; p = 0.5 takes 2.5, so 2.
  return figures[static_cast<std::size_t>(std::min(last, p * last + 0.5))];
}

ErrorFigures SumUpErrors(const std::vector<double>& errors) {
  std::vector<double> sizes;
  sizes.reserve(errors.size());
  for (double e : errors) sizes.push_back(std::fabs(e));
  return {Percentile(errors, 0.5), Percentile(sizes, 0.99), Percentile(sizes, 1.0)};
}
