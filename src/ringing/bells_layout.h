#pragma once
// Where everything of the ringing chamber goes: the logical coordinates of the view (1000 on
// the shorter side, y growing upwards so the visible area runs from 0 at the top down to
// -m_nLogicalHeight), the rectangle of each drawing position in a circle, a line or a crescent,
// the call text, the caption, the Start button and the striking strip, and which bell stands at
// which position when the circle or crescent is turned. Headless: the window measures its
// fonts in pixels and hands the figures in; the bells view holds one of these and draws from it.

#include <array>

inline constexpr int kLayoutPositions = 24;

// A rectangle in logical units: top is above bottom, so top > bottom for a non-empty one.
struct LogicalRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return top - bottom; }
  bool operator==(const LogicalRect&) const = default;
};

// A rectangle in device pixels, y growing downwards.
struct DeviceRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const DeviceRect&) const = default;
};

// Text sizes measured by the window in its font, in pixels.
struct LayoutFontMetrics {
  int callWidth = 0, callHeight = 0;      // "MMMMMMMM": the call text and the caption
  int buttonWidth = 0, buttonHeight = 0;  // "mRounds": the Start button
  int lineHeight = 0;                     // one line of the view's text
  int bellCharsHeight = 0;                // a line holding every bell character
  std::array<int, 24> bellCharWidths{};   // each bell character, to centre its strip mark
};

enum RingerLayout { kRingerLine = 0, kRingerCrescent = 1 };

class CBellsLayout {
 public:
  // What the layout depends on. The view sets these from the picture set, the options and
  // the document before calling the Calc functions.
  bool m_bCircle = true;        // square bell pictures: the bells stand in a circle
  int m_nRingerLayout = kRingerLine;
  bool m_bAnticlockwise = false;
  int m_nPictureWidth = 0, m_nPictureHeight = 0;  // pixels, of the set's first picture
  bool m_bStrikingDisplay = false;
  int m_nStripNarrowing = 0;  // pixels kept clear at the strip's right end (the floating rows window)
  LayoutFontMetrics m_metrics;

  // Results.
  int m_nClientWidth = 0, m_nClientHeight = 0;  // pixels
  int m_nLogicalWidth = 1000, m_nLogicalHeight = 1000;
  int m_nDrawHeight = 1000;  // logical height above the striking strip
  int m_nTextHeight = 0;     // one line of text, logical
  int m_nGap = 0;            // 4 pixels, logical
  std::array<LogicalRect, kLayoutPositions> m_rcBells{};  // by drawing position
  int m_nSetUpBells = 0;                                   // positions laid out
  int m_nLineBottom = 0;  // bottom of the pictures in the line and crescent
  LogicalRect m_rcCallText, m_rcStartButton;
  int m_nCaptionTop = 0;
  LogicalRect m_rcStrikingStrip, m_rcMarkerLine;
  int m_nRotation = 0;  // the bell shown at position 0 of a circle or crescent

  // The shorter side of the client area becomes 1000 units, the longer 1000 x longer /
  // shorter; an empty area gives 1000 x 1000.
  void CalcLogicalExtents(int clientWidth, int clientHeight);
  // Everything below the extents for n bells: draw height, text lines, the text and button
  // rectangles and the bell rectangles.
  void RecalcLayout(int nBells);
  void CalcTextRects();
  void CalcBellRects(int nBells);
  void CalcStrikingStripRects();

  // The circle and the crescent can turn; the line cannot.
  bool CanRotate() const { return m_bCircle || m_nRingerLayout == kRingerCrescent; }
  int BellToPosition(int bell, int nBells) const;
  int PositionToBell(int position, int nBells) const;

  // Pixels to logical units and back (the mapping keeps both axes at one scale).
  int PixelsToLogical(int pixels) const;
  int LogicalToPixels(int units) const;
  DeviceRect ToDevice(const LogicalRect& rc) const;

 private:
  void CalcCircleRects(int nBells);
  void CalcLineRects(int nBells);
};
