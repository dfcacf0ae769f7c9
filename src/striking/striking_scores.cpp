// What the record's figures look like to the ringer: scores, error colours and histogram bins.

#include <cstdlib>

#include "striking/striking_stats.h"

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// By band of the absolute error percent: on time, slightly off, off, well off, badly off.
constexpr uint32_t g_ErrorColours[] = {Rgb(0, 210, 0), Rgb(160, 255, 0), Rgb(255, 220, 0),
                                       Rgb(255, 140, 50), Rgb(200, 0, 0)};

// 0 below the first band edge, up to 4 at or above the last.
int ErrorBand(int errPercent) {
  const long a = std::labs(errPercent);
  int band = 0;
  for (int edge : STRIKE_ERROR_BANDS)
    if (a >= edge) ++band;
  return band;
}

}  // namespace

float CStrikingStats::GetScore(int bell) const {
  const int total = m_HandCount[bell] + m_BackCount[bell];
  if (total <= 0) return -1.0f;
  return static_cast<float>(m_Points[bell]) / static_cast<float>(total);
}

uint32_t CStrikingStats::GetErrorColour(int errPercent) const {
  return g_ErrorColours[ErrorBand(errPercent)];
}

int CStrikingStats::GetErrorBin(int errPercent) const {
  const int band = ErrorBand(errPercent);
  return errPercent < 0 ? 4 - band : 4 + band;
}

float CStrikingStats::GetHistFraction(int bell, int stroke, int bin) const {
  const int count = (stroke != 0 ? m_HandHist : m_BackHist)[bell][bin];
  const float divisor = m_nHistMax < 1 ? 1000000.0f : static_cast<float>(m_nHistMax);
  return static_cast<float>(count) / divisor;
}
