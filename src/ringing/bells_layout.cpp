/*
 * Lays out the bells view in logical units: the shorter client side becomes 1000 units and the
 * other is scaled to match, with y negative below the top. RecalcLayout sets the order: first the
 * striking strip is carved off the bottom, then the call text and start button are placed, then
 * one rectangle per bell position, around a circle or along a line. Rotation maps between bell
 * numbers and positions.
 */
#include "ringing/bells_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

void CBellsLayout::CalcLogicalExtents(int clientWidth, int clientHeight) {
  m_nClientWidth = std::max(0, clientWidth);
  m_nClientHeight = std::max(0, clientHeight);
  if (m_nClientWidth == 0 || m_nClientHeight == 0) {
    m_nLogicalWidth = m_nLogicalHeight = 1000;
  } else if (m_nClientWidth >= m_nClientHeight) {
    m_nLogicalHeight = 1000;
    // The 64-bit product avoids overflow; e.g. 1600 by 800 pixels gives 2000 by 1000 units.
    m_nLogicalWidth = static_cast<int>(int64_t{1000} * m_nClientWidth / m_nClientHeight);
  } else {
    m_nLogicalWidth = 1000;
    m_nLogicalHeight = static_cast<int>(int64_t{1000} * m_nClientHeight / m_nClientWidth);
  }
}

int CBellsLayout::PixelsToLogical(int pixels) const {
  if (m_nClientHeight <= 0) return pixels;
  return static_cast<int>(int64_t{pixels} * m_nLogicalHeight / m_nClientHeight);
}

int CBellsLayout::LogicalToPixels(int units) const {
  if (m_nLogicalHeight <= 0 || m_nClientHeight <= 0) return units;
  // Both axes share one scale: the smaller of the two ratios, as an isotropic mapping keeps.
  const double scale = std::min(static_cast<double>(m_nClientWidth) / m_nLogicalWidth,
                                static_cast<double>(m_nClientHeight) / m_nLogicalHeight);
  return static_cast<int>(std::lround(units * scale));
}

DeviceRect CBellsLayout::ToDevice(const LogicalRect& rc) const {
  return {LogicalToPixels(rc.left), LogicalToPixels(-rc.top), LogicalToPixels(rc.right),
          LogicalToPixels(-rc.bottom)};
}

void CBellsLayout::CalcStrikingStripRects() {
  const int th = PixelsToLogical(m_metrics.bellCharsHeight);
  const int right = std::max(0, m_nLogicalWidth - 1 - PixelsToLogical(std::max(0, m_nStripNarrowing)));
  // With text height th, the strip runs from 3·th to th above the bottom edge and the marker line
  // covers the last th; e.g. th 20 and height 1000 give a strip from -940 to -979 and a marker
  // line from -980 to -999.
  m_rcStrikingStrip = {0, 3 * th - m_nLogicalHeight, right, th - m_nLogicalHeight + 1};
  m_rcMarkerLine = {0, th - m_nLogicalHeight, right, 1 - m_nLogicalHeight};
}

void CBellsLayout::RecalcLayout(int nBells) {
  m_nDrawHeight = m_nLogicalHeight;
  if (m_bStrikingDisplay) {
    CalcStrikingStripRects();
    m_nDrawHeight -= m_rcStrikingStrip.Height() + m_rcMarkerLine.Height();
  }
  m_nDrawHeight = std::max(0, m_nDrawHeight);
  // The text rects come before the bell rects because the line layout reads the start button's
  // top, and m_nTextHeight and m_nGap are set before CalcBellRects because both layouts read them.
  CalcTextRects();
  m_nTextHeight = PixelsToLogical(m_metrics.lineHeight);
  m_nGap = PixelsToLogical(4);
  CalcBellRects(nBells);
}

void CBellsLayout::CalcTextRects() {
  const int cx = PixelsToLogical(m_metrics.callWidth), cy = PixelsToLogical(m_metrics.callHeight);
  const int W = m_nLogicalWidth;
  const int y = m_bCircle ? -(m_nDrawHeight - cy) / 2 : 3 * cy / 2 - m_nDrawHeight;
  m_rcCallText = {(W - cx) / 2, y, (W + cx) / 2, y - cy};
  m_nCaptionTop = y - 3 * cy / 2;
  const int cx2 = PixelsToLogical(m_metrics.buttonWidth);
  const int cy2 = PixelsToLogical(m_metrics.buttonHeight);
  const int top = y + 5 * cy2 / 2;
  m_rcStartButton = {(W - cx2) / 2, top, (W + cx2) / 2, top - 2 * cy2};
}

void CBellsLayout::CalcBellRects(int nBells) {
  // Bell counts are clamped to 0..kLayoutPositions, and every slot is reset first, so slots beyond
  // the new count hold empty rects.
  const int n = std::clamp(nBells, 0, kLayoutPositions);
  m_rcBells.fill(LogicalRect{});
  if (n > 0) {
    if (m_bCircle)
      CalcCircleRects(n);
    else
      CalcLineRects(n);
  }
  m_nSetUpBells = n;
}

void CBellsLayout::CalcCircleRects(int n) {
  const int W = m_nLogicalWidth;
  const int cx = W / 2, cy = -m_nDrawHeight / 2;
  const int r0 = std::min(W, m_nDrawHeight) / 2;
  // The bell half-size s shrinks as n grows: r0 500 and 8 bells give s = 1500/16 = 93 and ring
  // radius R = 500 - 5 - 93 = 402.
  const int s = 3 * r0 / (3 * n / 2 + 4);
  const int R = r0 - 5 - s;
  double step = 2 * std::numbers::pi / n;
  if (m_bAnticlockwise) step = -step;
  for (int i = 0; i < n; ++i) {
    const double a = step / 2 - i * step;
    const int dx = static_cast<int>(std::sin(a) * R);
    const int dy = static_cast<int>(std::cos(a) * R);
    m_rcBells[i] = {cx + dx - s, cy - dy + s, cx + dx + s, cy - dy - s - m_nTextHeight};
  }
}

void CBellsLayout::CalcLineRects(int n) {
  const int W = m_nLogicalWidth;
  const int h = std::max(1, -m_rcStartButton.top);
  const int64_t p = std::max(60, m_nPictureWidth);
  const int64_t Hp = std::max(1, m_nPictureHeight + m_nGap + m_nTextHeight);
  const int cell = W / n;
  int width, bottom;
  // Compares aspect ratios, scaled by 1000 in 64 bits: if n pictures (each p+1 wide and Hp tall)
  // are wider relative to their height than the W by h space, width limits them and the height
  // follows; otherwise they take the full height and the width follows, capped below the cell
  // width.
  if (n * (p + 1) * 1000 / Hp > int64_t{W} * 1000 / h) {
    width = W / n;
    bottom = std::max<int64_t>(1 - h, std::min<int64_t>(0, -int64_t{W} * Hp / (n * (p + 1))));
  } else {
    bottom = 1 - h;
    width = static_cast<int>(std::min<int64_t>(cell - 1, std::max<int64_t>(0, p * h / Hp)));
  }
  m_nLineBottom = bottom;
  const bool crescent = m_nRingerLayout == kRingerCrescent;
  const double k = n <= 8 ? 0.7 : 0.6;
  const double dy = -bottom / 30.0, dw = width / 30.0;
  for (int c = 0; c < n; ++c) {
    const int start = (cell - width) / 2 + c * cell;
    LogicalRect rc{start, 0, start + width, bottom};
    int position;
    if (!crescent) {
      position = m_bAnticlockwise ? n - 1 - c : c;
    } else {
      // Crescent numbering is shifted by one, so when clockwise column 0 holds position 1 and the
      // last column holds position 0.
      position = m_bAnticlockwise ? (n - c) % n : (c + 1) % n;
      // Farther from the nearer end, smaller and higher, as of ringers farther away.
      int lower = 0, raise = 0, narrow = 0;
      double f = 1;
      // The step count is the distance from the nearer end, and each step adds a share reduced by
      // factor k: with 8 bells (k 0.7), column 3 takes 3 steps with f 1, 0.7 and 0.49.
      for (int i = 1, steps = std::min(c, n - 1 - c); i <= steps; ++i, f *= k) {
        lower += static_cast<int>(dy * f);
        raise += static_cast<int>(2 * dy * f);
        narrow += static_cast<int>(3 * dw * f);
      }
      const int w = std::max(0, width - narrow);
      rc = {start + (width - w) / 2, -lower, start + (width - w) / 2 + w, bottom + raise};
    }
    m_rcBells[position] = rc;
  }
}

namespace {
int Mod(int a, int n) { return n > 0 ? ((a % n) + n) % n : 0; }
}  // namespace

int CBellsLayout::BellToPosition(int bell, int nBells) const {
  // With rotation r, bell b goes to position (n - r + b) mod n, the inverse of PositionToBell:
  // with n 6 and r 2, bell 1 goes to position 5, and (2 + 5) mod 6 gives 1 back.
  return CanRotate() ? Mod(nBells - m_nRotation + bell, nBells) : bell;
}

int CBellsLayout::PositionToBell(int position, int nBells) const {
  return CanRotate() ? Mod(m_nRotation + position, nBells) : position;
}
