/*
 * Loads the stop and stand switches from the profile when built and writes them back when
 * destroyed. Reset clears only the call-change requests, and IsSpeakModeOn leaves Speak Place Bell
 * out.
 */
#include "ringing/ringing_actions.h"

#include <algorithm>

namespace {
const char kSection[] = "Settings";
}

CRingingActions::CRingingActions(CProfile& profile) : m_profile(profile) {
  m_bStopAtRounds = m_profile.GetProfileInt(kSection, "StopAtRounds", 1) != 0;
  // A profile without SavedStopAtRounds takes the Stop at Rounds value just read.
  m_bSavedStopAtRounds =
      m_profile.GetProfileInt(kSection, "SavedStopAtRounds", m_bStopAtRounds) != 0;
  m_bStandAtRounds = m_profile.GetProfileInt(kSection, "StandAtRounds", 1) != 0;
  // Virtual dispatch is not yet in force here; this is our own Reset, as intended.
  CRingingActions::Reset();
}

CRingingActions::~CRingingActions() {
  // Each bool is stored as 0 or 1.
  m_profile.WriteProfileInt(kSection, "StopAtRounds", m_bStopAtRounds);
  m_profile.WriteProfileInt(kSection, "SavedStopAtRounds", m_bSavedStopAtRounds);
  m_profile.WriteProfileInt(kSection, "StandAtRounds", m_bStandAtRounds);
}

void CRingingActions::Reset() {
  std::fill(std::begin(m_bCallChangeRequest), std::end(m_bCallChangeRequest), false);
}

bool CRingingActions::IsSpeakModeOn() const {
  return m_bSpeakBellPlaces || m_bSpeakBellNumbers || m_bSpeakUserBellPlace;
}
