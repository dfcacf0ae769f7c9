#include "ringing/bells_layout.h"
#include "ringing/start_button.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An 800 x 600 view (1333 x 1000 units, 600 pixels to 1000 units) with a font whose lines are
// 16 pixels (26 units), calls 20 pixels high (33), the button text 24 (40).
CBellsLayout MakeLayout(bool circle, int ringerLayout = kRingerLine, bool anticlockwise = false) {
  CBellsLayout l;
  l.m_bCircle = circle;
  l.m_nRingerLayout = ringerLayout;
  l.m_bAnticlockwise = anticlockwise;
  l.m_nPictureWidth = circle ? 256 : 128;
  l.m_nPictureHeight = 256;
  l.m_metrics = {.callWidth = 120, .callHeight = 20, .buttonWidth = 60, .buttonHeight = 24,
                 .lineHeight = 16, .bellCharsHeight = 18};
  l.CalcLogicalExtents(800, 600);
  return l;
}

TEST(BellsLayout, TheShorterSideIsAThousandUnits) {
  struct Case {
    int w, h, lw, lh;
  } cases[] = {{800, 600, 1333, 1000}, {600, 800, 1000, 1333}, {1000, 1000, 1000, 1000},
               {1280, 800, 1600, 1000}, {3840, 2160, 1777, 1000}, {0, 0, 1000, 1000},
               {500, 0, 1000, 1000}};
  for (const Case& c : cases) {
    CBellsLayout l;
    l.CalcLogicalExtents(c.w, c.h);
    EXPECT_EQ(l.m_nLogicalWidth, c.lw) << c.w << "x" << c.h;
    EXPECT_EQ(l.m_nLogicalHeight, c.lh) << c.w << "x" << c.h;
  }
  CBellsLayout l = MakeLayout(true);
  EXPECT_EQ(l.PixelsToLogical(16), 26);
  EXPECT_EQ(l.ToDevice({0, 0, 1333, -1000}), (DeviceRect{0, 0, 800, 600}));
}

TEST(BellsLayout, CircleGoesClockwiseFromJustRightOfTheBottom) {
  CBellsLayout l = MakeLayout(true);
  l.RecalcLayout(8);
  // Centre (666, -500), r0 500, half size 93, radius 402; position 0 at 22.5 degrees.
  EXPECT_EQ(l.m_rcBells[0], (LogicalRect{726, -778, 912, -990}));
  EXPECT_EQ(l.m_rcCallText, (LogicalRect{566, -483, 766, -516}));
  EXPECT_EQ(l.m_nCaptionTop, -483 - 49);

  for (int n : {6, 7, 8, 12, 16}) {
    for (bool anti : {false, true}) {
      CBellsLayout c = MakeLayout(true, kRingerLine, anti);
      c.RecalcLayout(n);
      ASSERT_EQ(c.m_nSetUpBells, n);
      const int s = 3 * 500 / (3 * n / 2 + 4), R = 500 - 5 - s;
      double previous = 0;
      for (int i = 0; i < n; ++i) {
        const LogicalRect& rc = c.m_rcBells[i];
        EXPECT_EQ(rc.Width(), 2 * s) << n;
        EXPECT_EQ(rc.Height(), 2 * s + c.m_nTextHeight) << n;
        const double x = (rc.left + rc.right) / 2.0 - 666, y = (rc.top - s) + 500;
        EXPECT_NEAR(std::hypot(x, y), R, 2.0) << n << " position " << i;
        EXPECT_GE(rc.left, 0);
        EXPECT_LE(rc.right, c.m_nLogicalWidth);
        EXPECT_LE(rc.top, 0);
        EXPECT_GE(rc.bottom + c.m_nTextHeight, -c.m_nLogicalHeight);  // the picture part
        // Screen angle measured from straight down, growing clockwise on the screen (or the
        // other way with the option).
        double angle = std::atan2(anti ? x : -x, -y);
        if (angle < 0) angle += 2 * M_PI;
        if (i == 0) {
          EXPECT_GT(angle, M_PI) << n;  // just right of the bottom (or left)
        } else if (i > 1) {
          EXPECT_GT(angle, previous) << n << " position " << i;
        }
        previous = i == 0 ? angle - 2 * M_PI : angle;
      }
      // Neighbours do not overlap.
      for (int i = 0; i < n; ++i) {
        const LogicalRect& a = c.m_rcBells[i];
        const LogicalRect& b = c.m_rcBells[(i + 1) % n];
        EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom >= b.top - c.m_nTextHeight ||
                    b.bottom >= a.top - c.m_nTextHeight)
            << n << " positions " << i;
      }
    }
  }
}

TEST(BellsLayout, LineFillsTheWidthOrTheHeight) {
  CBellsLayout l = MakeLayout(false);
  l.RecalcLayout(6);
  // The call text one and a half lines above the bottom, the button above it; pictures
  // 288 units high with gap and text: six of them fill the width and stand 496 high.
  EXPECT_EQ(l.m_rcStartButton.top, -851);
  EXPECT_EQ(l.m_nLineBottom, -496);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(l.m_rcBells[i], (LogicalRect{222 * i, 0, 222 * i + 222, -496}));

  l.RecalcLayout(3);  // three fill the height
  EXPECT_EQ(l.m_nLineBottom, -850);
  EXPECT_EQ(l.m_rcBells[0], (LogicalRect{33, 0, 411, -850}));
  EXPECT_EQ(l.m_rcBells[2], (LogicalRect{921, 0, 1299, -850}));

  CBellsLayout anti = MakeLayout(false, kRingerLine, true);
  for (int n : {6, 7, 8, 12, 16}) {
    l.RecalcLayout(n);
    anti.RecalcLayout(n);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(anti.m_rcBells[i], l.m_rcBells[n - 1 - i]) << n;
      if (i > 0) {
        EXPECT_GE(l.m_rcBells[i].left, l.m_rcBells[i - 1].right) << n;
      }
      EXPECT_EQ(l.m_rcBells[i].top, 0);
    }
    EXPECT_LE(l.m_rcBells[n - 1].right, l.m_nLogicalWidth) << n;
  }
}

TEST(BellsLayout, CrescentEndsAreFullAndTheMiddleSmallerAndHigher) {
  CBellsLayout l = MakeLayout(false, kRingerCrescent);
  l.RecalcLayout(8);
  // Cells of 166, pictures 372 high: dy 12.4, dw 5.53, k 0.7.
  EXPECT_EQ(l.m_rcBells[1], (LogicalRect{0, 0, 166, -372}));     // leftmost
  EXPECT_EQ(l.m_rcBells[0], (LogicalRect{1162, 0, 1328, -372}));  // rightmost
  EXPECT_EQ(l.m_rcBells[2], (LogicalRect{174, -12, 324, -348}));  // one reduction
  EXPECT_EQ(l.m_rcBells[4], (LogicalRect{515, -26, 646, -319}));  // three
  EXPECT_EQ(l.m_rcBells[5].Width(), 131);                         // three, from the right

  for (int n : {6, 7, 8, 12, 16}) {
    for (bool anti : {false, true}) {
      CBellsLayout c = MakeLayout(false, kRingerCrescent, anti);
      c.RecalcLayout(n);
      // Cell by cell from the left: the position shown there.
      auto at = [&](int cell) { return anti ? (n - cell) % n : (cell + 1) % n; };
      EXPECT_EQ(at(anti ? 0 : n - 1), 0);
      for (int cell = 0; cell < n; ++cell) {
        const LogicalRect& rc = c.m_rcBells[at(cell)];
        const LogicalRect& mirror = c.m_rcBells[at(n - 1 - cell)];
        EXPECT_EQ(rc.Width(), mirror.Width()) << n << " cell " << cell;
        EXPECT_EQ(rc.top, mirror.top) << n << " cell " << cell;
        EXPECT_EQ(rc.bottom, mirror.bottom) << n << " cell " << cell;
        if (cell > 0 && cell <= (n - 1) / 2) {
          const LogicalRect& outer = c.m_rcBells[at(cell - 1)];
          // Deep reductions may round to nothing; the first always shows.
          EXPECT_LE(rc.Width(), outer.Width()) << n << " cell " << cell;
          EXPECT_LE(rc.top, outer.top) << n << " cell " << cell;
          EXPECT_GE(rc.bottom, outer.bottom) << n << " cell " << cell;
          if (cell == 1) {
            EXPECT_LT(rc.Width(), outer.Width()) << n;
          }
        }
      }
    }
  }
  // From nine bells each reduction shrinks less (k 0.6): the third of twelve adds trunc(3 dw
  // 0.36) to the width lost.
  CBellsLayout twelve = MakeLayout(false, kRingerCrescent);
  twelve.RecalcLayout(12);
  const int cell = 1333 / 12;
  const double dw = cell / 30.0;
  const int narrow = int(3 * dw) + int(3 * dw * 0.6) + int(3 * dw * 0.36);
  EXPECT_EQ(twelve.m_rcBells[4].Width(), cell - narrow);
}

TEST(BellsLayout, TurningTheCircleAndCrescentButNotTheLine) {
  struct Case {
    bool circle;
    int layout;
    bool turns;
  } cases[] = {{true, kRingerLine, true}, {false, kRingerCrescent, true}, {false, kRingerLine, false}};
  for (const Case& c : cases) {
    CBellsLayout l = MakeLayout(c.circle, c.layout);
    l.m_nRotation = 3;
    EXPECT_EQ(l.CanRotate(), c.turns);
    EXPECT_EQ(l.BellToPosition(3, 8), c.turns ? 0 : 3);
    EXPECT_EQ(l.BellToPosition(2, 8), c.turns ? 7 : 2);
    EXPECT_EQ(l.PositionToBell(0, 8), c.turns ? 3 : 0);
    for (int b = 0; b < 8; ++b) EXPECT_EQ(l.PositionToBell(l.BellToPosition(b, 8), 8), b);
    // A rotation left over from more bells still gives a position on the stage.
    l.m_nRotation = 11;
    for (int b = 0; b < 6; ++b) {
      EXPECT_GE(l.BellToPosition(b, 6), 0);
      EXPECT_LT(l.BellToPosition(b, 6), 6);
    }
  }
}

TEST(BellsLayout, TheStrikingStripTakesThreeLinesAtTheBottom) {
  CBellsLayout l = MakeLayout(true);
  l.m_bStrikingDisplay = true;
  l.RecalcLayout(8);
  EXPECT_EQ(l.m_rcStrikingStrip, (LogicalRect{0, -910, 1332, -969}));
  EXPECT_EQ(l.m_rcMarkerLine, (LogicalRect{0, -970, 1332, -999}));
  EXPECT_EQ(l.m_nDrawHeight, 1000 - 59 - 29);
  EXPECT_LT(l.m_rcBells[0].bottom, 0);
  EXPECT_GT(l.m_rcBells[0].bottom, l.m_rcStrikingStrip.top);
  l.m_nStripNarrowing = 180;  // pixels: 300 logical units
  l.CalcStrikingStripRects();
  EXPECT_EQ(l.m_rcStrikingStrip.right, 1032);
}

}  // namespace

namespace {

TEST(StartButton, CaptionSaysWhatPressingDoesNext) {
  struct Case {
    int requested;
    bool canGo;
    const char* caption;
  } cases[] = {{0, true, "Start"}, {1, true, "Go"}, {1, false, "Rounds"}, {2, true, "Rounds"},
               {3, false, ""}, {0, false, "Start"}};
  for (const Case& c : cases)
    EXPECT_EQ(StartButtonCaption(StartButtonState(c.requested, c.canGo)), c.caption) << c.requested;
}

}  // namespace
