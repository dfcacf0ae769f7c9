// CBellsView: laying the chamber out for the window's size and the number of bells, and
// setting the bells up (positions, pictures and sounds) when the ring or the document changes.

#include <algorithm>

#include "options/options.h"
#include "platform/profile.h"
#include "ringing/bells_picture_cache.h"
#include "ringing/bells_view.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"
#include "sound/sound.h"

// Sets the layout's switches from the loaded pictures, the options and the document. With no set
// loaded the bells go in a circle. The picture cache is used for a circle only when pictures are
// not scaled, and otherwise only for the line layout.
void CBellsView::UpdateLayoutSwitches() {
  m_layout.m_bCircle = m_pictures.m_strLoadedSet.empty() ? true : m_pictures.m_bCircle;
  if (g_pOptions != nullptr) {
    // Any ringer layout other than the crescent is taken as the line.
    m_layout.m_nRingerLayout = g_pOptions->GetRingerLayout() == kRingerCrescent ? kRingerCrescent : kRingerLine;
    m_layout.m_bAnticlockwise = g_pOptions->GetAnticlockwise();
  }
  if (CVesk3Doc* doc = Doc()) m_layout.m_bStrikingDisplay = doc->m_viewStatus.m_bStrikingDisplayOn;
  const bool scale = g_pOptions != nullptr && g_pOptions->GetScalePictures();
  if (m_layout.m_bCircle)
    m_bUseCache = !scale;
  else
    m_bUseCache = m_layout.m_nRingerLayout == kRingerLine;
}

void CBellsView::OnSize(int cx, int cy) {
  // A zero or negative size, such as a minimised window's, leaves the layout as it was.
  if (cx < 1 || cy < 1) return;
  m_layout.CalcLogicalExtents(cx, cy);
  m_layout.CalcStrikingStripRects();
  RecalcLayout();
}

void CBellsView::SetStripNarrowing(int pixels) {
  // A negative narrowing counts as 0, and an unchanged value repaints nothing.
  pixels = std::max(0, pixels);
  if (pixels == m_layout.m_nStripNarrowing) return;
  // The wider of the old and new strips is repainted.
  m_layout.m_nStripNarrowing = std::min(pixels, m_layout.m_nStripNarrowing);
  // The rectangles are computed twice: here for the smaller narrowing, whose wider strip is
  // invalidated, then again below for the value actually kept.
  m_layout.CalcStrikingStripRects();
  if (m_layout.m_bStrikingDisplay && m_pWindow != nullptr) {
    m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcStrikingStrip), true);
    m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcMarkerLine), true);
  }
  m_layout.m_nStripNarrowing = pixels;
  m_layout.CalcStrikingStripRects();
}

void CBellsView::RecalcLayout() {
  // The switches are set first because the layout depends on circle or line, and the cache is
  // built from the layout's new rectangles.
  UpdateLayoutSwitches();
  m_layout.RecalcLayout(GetNumBells());
  BuildPictureCache(m_pictures, m_layout, m_pictureCache);
  // The texts are drawn again at their new places.
  m_nDrawnCall = -1;
  m_nDrawnCaption = -1;
  // The saved caption code is swapped for -2 while ShowCallText is handed the saved code again, so
  // the caption is shown afresh at its new place.
  const int code = m_nCaptionCode;
  m_nCaptionCode = -2;
  ShowCallText(code, false);
  if (m_pWindow != nullptr) m_pWindow->PlaceStartButton(m_layout.ToDevice(m_layout.m_rcStartButton));
  InvalidateAll();
  TakeFocus();
}

void CBellsView::SetUpBells(bool bRedraw) {
  const int n = GetNumBells();
  // Still pictures repaint only the bells, plus the striking strip and marker line when asked;
  // moving ringers repaint the whole view whatever bRedraw says.
  if (!IsMovingRingers()) {
    if (bRedraw) {
      InvalidateAllBells();
      if (m_layout.m_bStrikingDisplay && m_pWindow != nullptr) {
        m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcStrikingStrip), true);
        m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcMarkerLine), true);
      }
    }
  } else {
    InvalidateAll();
  }
  if (m_pictures.m_bMovingRingers && g_pOptions != nullptr) {
    RopeFolders ropes;
    for (int r = 0; r < kMaxRopes; ++r) ropes[r] = g_pOptions->GetRingerPicture(r);
    m_pictures.LoadMoreRopes(ropes, n);
  }
  CVesk3Doc* doc = Doc();
  if (doc != nullptr) {
    // All three row copies start from the document's current row.
    m_strLastRow = m_strMeasuredRow = m_strPrevMeasuredRow = doc->m_strRow;
    // The lead manual bell becomes the rotation, clamped to 0..n-1: lead bell 9 on 8 bells gives
    // 7, and with no bells the range is 0..0.
    m_layout.m_nRotation = std::clamp(doc->GetLeadManualBell(), 0, std::max(0, n - 1));
  }
  UpdateLayoutSwitches();
  m_layout.CalcBellRects(n);
  BuildPictureCache(m_pictures, m_layout, m_pictureCache);
  ResetBellPictures(true);
  // The bell sounds for n bells are built by OnSoundHint on the same hints.
  if (g_pOptions != nullptr && g_pOptions->GetManualCallChanges()) theSound.LoadBellNumberPrompts(n);
}

void CBellsView::SetUpPictures() {
  // Pictures and their movement parameters come first; the text rects, then the bells, are laid
  // out from them.
  if (LoadBellPictures()) LoadMovementParams(m_nOldSwingFrames);
  UpdateLayoutSwitches();
  m_layout.CalcTextRects();
  SetUpBells(false);
  // A rotation saved in the profile replaces the one SetUpBells took from the document, defaulting
  // to it, and is clamped the same way.
  m_layout.m_nRotation = std::clamp(GetProfile().GetProfileInt("Settings", "CircleRotation", m_layout.m_nRotation), 0,
                                    std::max(0, GetNumBells() - 1));
  // Pan mode 0 is the circle, 1 the crescent and 2 the line.
  const int panMode = m_layout.m_bCircle ? 0 : (m_layout.m_nRingerLayout == kRingerCrescent ? 1 : 2);
  theSound.SetPanMode(panMode);
  // With no bells the rotation 0 is not below the count, so no pan is set.
  if (m_layout.m_nRotation < GetNumBells()) theSound.SetPan(m_layout.m_nRotation);
  SetStartButtonState(0);
  // The full layout is recalculated only once OnSize has given a client size.
  if (m_layout.m_nClientWidth > 0 && m_layout.m_nClientHeight > 0) RecalcLayout();
}
