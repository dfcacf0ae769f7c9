#pragma once
// The figures the benchmarks print from their measurements.

#include <vector>

// The figure at fraction p (0 to 1) of the way through the sorted figures, by nearest rank;
// 0 where there are none.
double Percentile(std::vector<double> figures, double p);

// Signed errors (measured less ideal) summed up as the benchmarks print them.
struct ErrorFigures {
  double median = 0;  // signed
  double p99Abs = 0;  // 99th percentile of the sizes
  double maxAbs = 0;  // the largest size
};
ErrorFigures SumUpErrors(const std::vector<double>& errors);
