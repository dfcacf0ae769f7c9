// CBellsView: what the document's hints change in the chamber's drawing — the bells set up for
// a new number of bells, the Start button's caption, people taking bells and giving them back,
// Auto Start, the View menu's display switches and new options (pictures, layout, pans).

#include <algorithm>

#include "options/options.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"
#include "sound/sound.h"

namespace {

constexpr int kRopeHintTimes = 5;  // times in the life of a profile the rope hints are shown

}  // namespace

// Composition, method and bell-count hints rebuild the bells only when the document's bell count
// differs from the count they were last set up for. Any hint not listed here goes on to
// OnPeopleHint.
void CBellsView::OnDrawingHint(long lHint, uintptr_t pHint) {
  const int n = GetNumBells();
  switch (lHint) {
    case HINT_BELLS_CHANGED:
    case HINT_COMPOSITION_CHOSEN:
    case HINT_METHOD_EDITED:
    case HINT_COMPOSITION_EDITED:
      if (n != m_layout.m_nSetUpBells) SetUpBells(true);
      break;
    case HINT_OPTIONS_CHANGED:
      OnOptionsChanged(pHint);
      break;
    case HINT_LAYOUT_CHANGED:
      OnLayoutChanged();
      break;
    case HINT_GO_TOGGLED:
      // State 3 is the state in which OnStartButton does nothing when the button is pressed. Every
      // bell is repainted as well.
      SetStartButtonState(3);
      InvalidateAllBells();
      break;
    case HINT_BACK_IN_ROUNDS:
      // Rounds only brings back state 1 while the document is still ringing. In state 1 a press
      // calls OnRingingGo.
      if (Doc() != nullptr && Doc()->m_actions.m_bRinging) SetStartButtonState(1);
      break;
    case HINT_CHANGES_STARTED:
      // In state 2 a press of the button calls OnRingingRounds.
      SetStartButtonState(2);
      break;
    case HINT_CALL_CHANGES_DONE:
      SetStartButtonState(1);
      break;
    case HINT_RINGING_STOPPED:
      InvalidateAllBells();
      break;
    default:
      OnPeopleHint(lHint, pHint);
      break;
  }
}

void CBellsView::OnPeopleHint(long lHint, uintptr_t pHint) {
  // Hint values of kMaxBells or more become -1, so the per-bell arrays are never indexed with
  // them. For example, a hint of 3 is bell 3.
  const int bell = pHint < static_cast<uintptr_t>(kMaxBells) ? static_cast<int>(pHint) : -1;
  switch (lHint) {
    case HINT_PERSON_TOOK_BELL:
      // While people's bells do not move, the bell shows it is rung by hand.
      if (bell >= 0 && !m_bUserBellMovementShown) {
        // Setting the frame to -1 ends any swing, and the bell is then drawn still on its
        // handstroke picture.
        m_nSwingFrame[bell] = -1;
        SetBellPicture(bell, true, true, true);
      }
      break;
    case HINT_PERSON_BELL_EXPIRED:
      if (bell >= 0) {
        m_nSwingFrame[bell] = -1;
        SetBellPicture(bell, true, false, true);
      }
      break;
    case HINT_PERSON_BELLS_CHANGED:
      InvalidateAllBells();
      // While the striking display is on, the strip and the marker line are repainted along with
      // the bells.
      if (m_layout.m_bStrikingDisplay && m_pWindow != nullptr) {
        m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcStrikingStrip), true);
        m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcMarkerLine), true);
      }
      break;
    case HINT_AUTO_START_CHANGED: {
      CVesk3Doc* doc = Doc();
      if (doc == nullptr) break;
      // With Auto Start on, its caption shows. With it off, the caption is cleared if ringing goes
      // on; otherwise OnRingingStopped runs.
      if (doc->m_actions.m_bAutoStart)
        ShowCallText(CAPTION_AUTO_START, false);
      else if (doc->m_actions.m_bRinging)
        ShowCallText(CAPTION_NOTHING, false);
      else
        OnRingingStopped();
      break;
    }
    default:
      break;
  }
}

// Each display switch in the document's view status is compared with the copy this view last acted
// on, and only a switch that differs repaints or relays out.
void CBellsView::OnLayoutChanged() {
  CVesk3Doc* doc = Doc();
  if (doc == nullptr) return;
  const CViewStatus& status = doc->m_viewStatus;
  bool changed = false;
  if (status.m_bBellMovementOn != m_bBellMovementShown) {
    changed = true;
    if (status.m_bBellMovementOn)
      InvalidateAll();
    else
      ResetBellPictures(true);
  }
  if (status.m_bUserBellMovementOn != m_bUserBellMovementShown) {
    changed = true;
    if (status.m_bUserBellMovementOn)
      InvalidateAll();
    else
      ResetPersonBellPictures();
  }
  if (status.m_bStrikingDisplayOn != m_bStrikingDisplayShown) {
    changed = true;
    // Turning the striking display on or off changes the space the layout gives the strip, so the
    // whole layout is recalculated.
    RecalcLayout();
  }
  // The copies are updated only after all three comparisons, so the next hint compares against
  // what is now shown.
  m_bBellMovementShown = status.m_bBellMovementOn;
  m_bUserBellMovementShown = status.m_bUserBellMovementOn;
  m_bStrikingDisplayShown = status.m_bStrikingDisplayOn;
  // The strip rectangles are recalculated whenever the display is on, even if it was already on.
  if (status.m_bStrikingDisplayOn) {
    m_layout.CalcStrikingStripRects();
    if (m_pWindow != nullptr) {
      m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcStrikingStrip), true);
      m_pWindow->Invalidate(m_layout.ToDevice(m_layout.m_rcMarkerLine), true);
    }
  }
  // When no switch changed, every bell picture is still reset to rest.
  if (!changed) ResetBellPictures(true);
}

void CBellsView::OnOptionsChanged(uintptr_t pHint) {
  if (g_pOptions == nullptr) return;
  const int n = GetNumBells();
  // With the same bell count, only the spoken bell-number prompts are reloaded, and only for
  // manual call changes. A new count sets the bells up again.
  if (n == m_layout.m_nSetUpBells) {
    if (g_pOptions->GetManualCallChanges()) theSound.LoadBellNumberPrompts(n);
  } else {
    SetUpBells(true);
  }
  // This is taken before the pictures are reloaded. A moving-ringers set counts as 99 frames, so
  // the test oldFrames > 20 in LoadMovementParams treats it as ropes.
  const int oldFrames = m_bMovingRingers ? 99 : m_nSwingFrames;
  if (pHint != 0) {
    // An option file was opened: the ropes are loaded afresh, whatever set stays chosen.
    m_pictures.m_nRopes = 0;
    if (m_pictures.m_bMovingRingers && g_pOptions->GetPictureSet() == m_pictures.m_strLoadedSet)
      m_pictures.m_strLoadedSet.clear();
  }
  // If the pictures were loaded, LoadMovementParams is given m_nOldSwingFrames instead of the
  // count taken above.
  const bool loaded = LoadBellPictures();
  UpdateLayoutSwitches();
  // For example, with 8 bells and a lead bell of 10, the rotation becomes 7. With no bells, it
  // becomes 0.
  if (m_layout.m_bCircle || m_layout.m_nRingerLayout == kRingerLine) {
    if (CVesk3Doc* doc = Doc()) m_layout.m_nRotation = std::clamp(doc->GetLeadManualBell(), 0, std::max(0, n - 1));
  }
  RecalcLayout();
  // The pan mode is 0 for the circle, 1 for the crescent and 2 for any other ringer layout.
  theSound.SetPanMode(m_layout.m_bCircle ? 0 : (m_layout.m_nRingerLayout == kRingerCrescent ? 1 : 2));
  LoadMovementParams(loaded ? m_nOldSwingFrames : oldFrames);

  // The hints appear only when moving ringers replace a set with no swing frames, and at most
  // kRopeHintTimes times, counted in the profile.
  if (oldFrames == 0 && IsMovingRingers()) {
    CProfile& profile = GetProfile();
    const int shown = profile.GetProfileInt("Settings", "MRopesCount", 0);
    if (shown < kRopeHintTimes) {
      profile.WriteProfileInt("Settings", "MRopesCount", shown + 1);
      ShowPrompt("With moving ringers/ropes, you may want to \nturn off/on View>User Bell Movement.",
                 PromptIcon::Information, PromptButtons::Ok, "Hint");
      // The crescent hint is shown only when more than two external bells are mapped.
      if (g_pOptions->CountMappedExternalBells() > 2)
        ShowPrompt("With bells in a crescent, you can rotate \nthe circle without changing bell mappings \nby double clicking a bell.",
                   PromptIcon::Information, PromptButtons::Ok, "Hint");
    }
  }
  if (m_bMovingRingers && g_pOptions->GetWeightedBells() && HasBadStriking())
    ShowPrompt("Bad striking settings are ignored when using \nMoving Ringers with weighted bells",
               PromptIcon::Warning, PromptButtons::Ok, "Warning");
}
