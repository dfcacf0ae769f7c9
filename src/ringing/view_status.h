#pragma once
// The display switches of the View menu, kept in the profile from one run to the next.

#include "platform/profile.h"

class CViewStatus {
 public:
  explicit CViewStatus(CProfile& profile = GetProfile());  // reads the switches
  virtual ~CViewStatus();                                  // writes them back
  CViewStatus(const CViewStatus&) = delete;
  CViewStatus& operator=(const CViewStatus&) = delete;

  bool m_bUserBellMovementOn = true;  // people's bells swing too
  bool m_bBellMovementOn = true;      // moving bell or ringer pictures
  bool m_bStrikingDisplayOn = false;
  bool m_bBlueLineOn = true;    // the rows pane shows the blue line
  bool m_bHighlightOn = false;  // highlight the ringer to follow

 private:
  CProfile& m_profile;
};
