// CBellsView: what the drawing keeps between paints (each position's stroke, the call text,
// the caption, the scores, the strip marks, the Start button) and which part of the window a
// change repaints.

#include <algorithm>

#include "options/options.h"
#include "platform/bell_chars.h"
#include "ringing/bells_view.h"
#include "ringing/start_button.h"
#include "ringing/vesk3_doc.h"
#include "sound/sound.h"

// Doc gives null when there is no document or it is not a CVesk3Doc, which is why callers check
// it.
CVesk3Doc* CBellsView::Doc() const { return dynamic_cast<CVesk3Doc*>(GetDocument()); }

void CBellsView::InvalidateAll() {
  // The background is flagged for repainting only when the picture set has a background picture.
  m_bRepaintBackground = m_pictures.m_bHasBackground || m_pictures.m_bHasBackgroundL;
  if (m_pWindow != nullptr) m_pWindow->InvalidateAll();
}

void CBellsView::InvalidateAllBells() {
  if (m_pWindow == nullptr) return;
  // Only the rectangles of the m_nSetUpBells positions are repainted.
  for (int p = 0; p < m_layout.m_nSetUpBells; ++p)
    m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcBells[p]), true);
}

// SetBellPicture records the position's stroke even with no window or an empty client area. It
// repaints only when forced or when that kind of bell's movement is on, and moving is assumed when
// there is no document.
void CBellsView::SetBellPicture(int bell, bool handstrokeNext, bool bPerson, bool bForce) {
  const int n = GetNumBells();
  if (bell < 0 || bell >= n || bell >= kLayoutPositions) return;
  const int position = BellToPosition(bell);
  if (position < 0 || position >= kLayoutPositions) return;
  m_nBellStroke[position] = handstrokeNext ? 1 : 0;
  if (m_pWindow == nullptr || m_layout.m_nClientWidth <= 0 || m_layout.m_nClientHeight <= 0) return;
  bool moving = true;
  if (CVesk3Doc* doc = Doc())
    moving = bPerson ? doc->m_viewStatus.m_bUserBellMovementOn : doc->m_viewStatus.m_bBellMovementOn;
  if (bForce || moving) m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcBells[position]), true);
}

// When allBells is false, bells rung by people are skipped and keep their pictures and frames.
void CBellsView::ResetBellPictures(bool allBells) {
  IStrokeClockDocument* doc = GetClockDocument();
  const int n = std::min(GetNumBells(), kMaxBells);
  for (int bell = 0; bell < n; ++bell) {
    if (!allBells && doc != nullptr && doc->IsPersonBell(bell)) continue;
    SetBellPicture(bell, true, false, true);
    m_nSwingFrame[bell] = -1;
  }
}

// With no clock document, nothing is reset.
void CBellsView::ResetPersonBellPictures() {
  IStrokeClockDocument* doc = GetClockDocument();
  if (doc == nullptr) return;
  const int n = std::min(GetNumBells(), kMaxBells);
  for (int bell = 0; bell < n; ++bell) {
    if (!doc->IsPersonBell(bell)) continue;
    m_nSwingFrame[bell] = -1;
    SetBellPicture(bell, true, true, true);
  }
}

void CBellsView::RestBellSwing(int bell) {
  if (bell >= 0 && bell < kMaxBells) m_nSwingFrame[bell] = -1;
}

// A position is highlighted only when the highlight switch is on, the document is ringing, and the
// bell to follow is set and rings at that position.
bool CBellsView::IsBellToFollow(int position) {
  CVesk3Doc* doc = Doc();
  return doc != nullptr && doc->m_viewStatus.m_bHighlightOn && doc->m_actions.m_bRinging &&
         m_nBellToFollow >= 0 && PositionToBell(position) == m_nBellToFollow;
}

// Call 1 during call changes names the pair. For example, 3 and 5 gives "3 to 5", and 4 and 0
// gives "4 lead". Otherwise call 1 is "Bob".
std::string CBellsView::CallText(int call) {
  switch (call) {
    case 1: {
      IStrokeClockDocument* doc = GetClockDocument();
      int a = 0, b = 0;
      if (doc != nullptr && doc->IsCallChanges() && doc->GetCallChangePair(&a, &b))
        return b == 0 ? std::to_string(a) + " lead" : std::to_string(a) + " to " + std::to_string(b);
      return "Bob";
    }
    case 2: return "Single";
    case 3: return "Call X";
    case 4: return "Call Y";
    default: return "";
  }
}

// The fixed caption codes are matched first. Any other negative code gives no text, and a
// non-negative code is taken as a method of the composition.
std::string CBellsView::CaptionText(int code) {
  switch (code) {
    case CAPTION_THATS_ALL: return "That's All";
    case CAPTION_STAND: return "Stand";
    case CAPTION_ROUNDS: return "Rounds";
    case CAPTION_RESTART: return "Restart";
    case CAPTION_AUTO_START: return "AutoStart";
    default: break;
  }
  if (code < 0) return "";
  CVesk3Doc* doc = Doc();
  if (doc == nullptr || doc->m_pMethComp == nullptr) return "";
  const CMethod* method = doc->m_pMethComp->GetMethod(code);
  return method != nullptr ? method->m_strName : "";
}

void CBellsView::InvalidateCallText() {
  if (m_pWindow != nullptr) m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcCallText), true);
}

void CBellsView::ShowCallText(int code, bool bSpeak) {
  const bool nonConducted = g_pOptions != nullptr && g_pOptions->GetNonConducted();
  // For non-conducted ringing, any method code becomes -1, so no method is named or spoken.
  if (nonConducted && code >= 0) code = -1;
  CVesk3Doc* doc = Doc();
  const CMethod* method = nullptr;
  if (code >= 0 && doc != nullptr && doc->m_pMethComp != nullptr)
    method = doc->m_pMethComp->GetMethod(code);
  // Showing the caption that is already shown returns before anything is spoken or repainted.
  if (code == m_nCaptionCode) return;
  const bool silence = doc != nullptr && doc->m_actions.m_bSilence;
  if (bSpeak && method != nullptr && g_pOptions != nullptr &&
      g_pOptions->GetPromptMethodChanges() && !silence && !nonConducted)
    // Named before the changes start (Go called in rounds): a method without a voice of its
    // own is announced as "next time".
    theSound.PlayNamedVoice(*method, doc != nullptr && !doc->m_bInChanges);
  m_nCaptionCode = code;
  m_nDrawnCaption = -1;
  // The caption is centred and at most the view's width, so the whole caption line holds both
  // the old text and the new.
  const int top = m_layout.m_nCaptionTop;
  // The rectangle spans the full logical width and runs from m_nCaptionTop down by the call-text
  // height, at least 1 logical unit.
  const DeviceRect line = m_layout.ToDevice(
      {0, top, m_layout.m_nLogicalWidth, top - std::max(1, m_layout.PixelsToLogical(m_layout.m_metrics.callHeight))});
  m_rcCaption = line;
  if (m_pWindow != nullptr && line.right > line.left && line.bottom > line.top)
    m_pWindow->Invalidate(line, true);
}

void CBellsView::SetStartButtonState(int state) {
  CVesk3Doc* doc = Doc();
  // The requested state is passed through StartButtonState together with CanGo. With no document,
  // Go counts as allowed.
  state = StartButtonState(state, doc == nullptr || doc->CanGo());
  m_nStartButtonState = state;
  if (m_pWindow != nullptr) m_pWindow->SetStartButtonCaption(StartButtonCaption(state));
}

void CBellsView::ShowScoresAfterRinging(bool show) {
  CVesk3Doc* doc = Doc();
  const bool scores = show && doc != nullptr && doc->m_viewStatus.m_bStrikingDisplayOn;
  // Scores show only with the striking display on. An unchanged setting causes no repaint.
  if (scores == m_bShowScores) return;
  m_bShowScores = scores;
  InvalidateAllBells();
}

void CBellsView::TakeFocus() {
  if (m_pWindow != nullptr) m_pWindow->TakeFocus();
}

void CBellsView::ClearStripMarks() {
  // Marks are dropped and the row marker cleared even with no window. Only the repaint needs the
  // window.
  for (StripMark& mark : m_stripMarks) mark.pending = false;
  m_strRowMarker.clear();
  if (m_pWindow == nullptr) return;
  m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcStrikingStrip), true);
  m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcMarkerLine), true);
}

void CBellsView::OnStartButton() {
  // The state before the press chooses the action. The button goes to state 3 first, and starting
  // falls back to state 0 if ringing did not begin.
  const int old = m_nStartButtonState;
  SetStartButtonState(3);
  if (CVesk3Doc* doc = Doc()) {
    switch (old) {
      case 0:
        doc->OnRingingStart();
        if (!doc->m_actions.m_bRinging) SetStartButtonState(0);
        break;
      case 1:
        // CanGo is checked again, because the document may have changed since the button was
        // labelled.
        if (doc->CanGo()) doc->OnRingingGo();
        break;
      case 2:
        doc->OnRingingRounds();
        break;
      default:
        break;
    }
  }
  TakeFocus();
}

void CBellsView::UpdateFollowHighlight() {
  // Only the old and new followed bells are repainted, and only when they differ. For example,
  // going from 2 to 5 repaints both, and a -1 on either side is skipped.
  if (m_nBellToFollow == m_nDrawnFollow) return;
  const int n = std::min(GetNumBells(), m_layout.m_nSetUpBells);
  for (int bell : {m_nDrawnFollow, m_nBellToFollow}) {
    if (bell < 0 || bell >= n || m_pWindow == nullptr) continue;
    m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcBells[BellToPosition(bell)]), true);
  }
  m_nDrawnFollow = m_nBellToFollow;
}
