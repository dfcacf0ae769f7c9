/*
 * Reads five View menu display switches from the profile's Settings section on construction and
 * writes all five back in the destructor, so changes made during a run are stored when the object
 * is destroyed.
 */
#include "ringing/view_status.h"

namespace {
const char kSection[] = "Settings";
}

CViewStatus::CViewStatus(CProfile& profile) : m_profile(profile) {
  // A stored nonzero value means on; an absent key takes the default given here, which matches
  // each switch's initialiser.
  m_bBellMovementOn = m_profile.GetProfileInt(kSection, "BellMovementOn", 1) != 0;
  m_bBlueLineOn = m_profile.GetProfileInt(kSection, "BlueLineOn", 1) != 0;
  m_bStrikingDisplayOn = m_profile.GetProfileInt(kSection, "StrikingDisplayOn", 0) != 0;
  m_bUserBellMovementOn = m_profile.GetProfileInt(kSection, "UserBellMovementOn", 1) != 0;
  m_bHighlightOn = m_profile.GetProfileInt(kSection, "HighlightOn", 0) != 0;
}

CViewStatus::~CViewStatus() {
  m_profile.WriteProfileInt(kSection, "BellMovementOn", m_bBellMovementOn);
  m_profile.WriteProfileInt(kSection, "BlueLineOn", m_bBlueLineOn);
  m_profile.WriteProfileInt(kSection, "StrikingDisplayOn", m_bStrikingDisplayOn);
  m_profile.WriteProfileInt(kSection, "UserBellMovementOn", m_bUserBellMovementOn);
  m_profile.WriteProfileInt(kSection, "HighlightOn", m_bHighlightOn);
}
