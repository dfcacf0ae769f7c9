#pragma once
// The codes of a vertical-scroll request, numbered as stored code and derived views compare
// them; the window side turns its toolkit's scroll events into these.

enum ScrollCode : int {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

// m_nLastScrollCode after a request that moved nothing.
inline constexpr int SCROLL_NOTHING_MOVED = -999;

// The vertical scroll bar's fixed scale, whatever the number of lines.
inline constexpr int kScrollRange = 1000;
