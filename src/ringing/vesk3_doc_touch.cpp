// Silent generation of a whole touch for the rows views: the row step run in a loop, with the
// ringing state kept aside and put back afterwards.

#include <algorithm>
#include <cstdio>

#include "platform/user_prompts.h"
#include "ringing/vesk3_doc.h"

namespace {
constexpr int64_t kRandomTouchSeconds = 10;  // a random touch may never come round
}

bool CVesk3Doc::GenerateTouch(int maxRows) {
  std::string rounds = Rounds(m_nBells);
  if (!m_changer.StartComposition(rounds)) return false;

  m_nBellsNeeded = m_changer.MaxBellsInComp();
  m_strRow = Rounds(m_nBells);
  m_strNextRow.clear();
  m_nRowParity = 0;
  m_bHandstroke = false;  // the first row step makes the first row a handstroke
  m_nRows = 1;
  m_rows[0] = " " + m_strRow;

  const int64_t keptElapsed = m_nElapsed;
  const int keptLowestPersonBell = m_nLowestPersonBell;
  const bool keptSilence = m_actions.m_bSilence;
  const bool keptStopAtRounds = m_actions.m_bStopAtRounds;
  const int keptMethodID = m_changer.m_nSelMethodID;
  const bool callChanges = m_changer.IsCallChanges();
  m_nElapsed = 0;
  m_bGoPressed = true;
  m_bInChanges = true;
  m_bCameRound = false;
  m_nChanges = callChanges ? 0 : -1;
  m_tStart = CurrentTime();
  m_actions.m_bSilence = true;
  // Without a rounds count of its own the touch ends at its first rounds.
  m_actions.m_bStopAtRounds = !m_changer.HasRoundsStop();

  GetDocFrame().SuspendPlaceNotation();
  GetDocFrame().BeginWaitCursor();

  const bool random = m_changer.IsRandomComp();
  int made = 0;
  while (made < maxRows) {
    NextRow();
    ++made;
    if (!m_bInChanges || (random && m_nElapsed >= kRandomTouchSeconds)) break;
  }
  // Only a touch still under way at the limit was cut short; one that came round on the
  // last row allowed was not. A shorter generation (a few leads for the blue line's calls)
  // stops where it was asked to without a word.
  if (made >= kMaxTouchRows && m_bInChanges) {
    char text[64];
    std::snprintf(text, sizeof text, "Touch truncated after %d rows!", made);
    ShowPrompt(text, PromptIcon::Warning, PromptButtons::Ok, "");
  }

  GetDocFrame().RestorePlaceNotation();
  m_changer.Reset();
  if (!callChanges) ++m_nChanges;  // the rounds at the end
  m_bCameRound = false;
  m_actions.m_bGoRequested = false;
  m_actions.m_bGoCalled = false;
  m_actions.m_bStopAtNextHandstroke = false;
  m_actions.m_bStandPending = false;
  ClearCallToggles();
  m_actions.m_bPause = false;
  m_actions.m_bRequestPending = false;
  m_bThatsAllCalled = false;
  m_actions.Reset();
  m_bHandstroke = true;
  std::fill(std::begin(m_bHandstrokeNext), std::end(m_bHandstrokeNext), true);
  m_bInChanges = false;
  m_nBellsNeeded = m_changer.MaxBellsInComp();
  ClearPersonBells(false);
  if (m_changer.CompHasNoMethods()) SelectMethod(keptMethodID, false);

  m_nElapsed = keptElapsed;
  m_actions.m_bSilence = keptSilence;
  m_actions.m_bStopAtRounds = keptStopAtRounds;
  m_nLowestPersonBell = keptLowestPersonBell;
  m_nRewindRow = -1;
  GetDocFrame().EndWaitCursor();
  return true;
}
