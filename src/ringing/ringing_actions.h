#pragma once
// The public state of the ringing and the conductor's pending requests, read and written
// directly by the document, the views, the main frame and the external connections (UI
// thread only). The stop and stand switches outlive a run through the profile.

#include "platform/profile.h"

class CRingingActions {
 public:
  // Clears every flag, then reads the stop and stand switches from the profile.
  explicit CRingingActions(CProfile& profile = GetProfile());
  virtual ~CRingingActions();  // writes the stop and stand switches back
  CRingingActions(const CRingingActions&) = delete;
  CRingingActions& operator=(const CRingingActions&) = delete;

  // Clears the call-change requests.
  virtual void Reset();
  // Speak Bell Places, Speak Bell Numbers or Speak User Bell Place is on (not Speak Place Bell).
  virtual bool IsSpeakModeOn() const;

  bool m_bGoRequested = false;     // at the next handstroke row it becomes Go called
  bool m_bStandPending = false;    // stand at the next handstroke row
  bool m_bRequestPending = false;  // a request waits for the next handstroke row
  bool m_bSilence = false;         // no bell sounds and no prompts
  bool m_bPause = false;
  bool m_bStopAtRounds = true;
  bool m_bSavedStopAtRounds =
      true;  // plain-method Stop at Rounds, kept while a composition has its own
  bool m_bStandAtRounds = true;
  bool m_bCall[5] = {};  // Plain Lead, Call X, Single, Bob, Call Y
  bool m_bStopAtNextHandstroke = false;
  bool m_bBackToStartPending = false;
  bool m_bRoundsPending = false;
  bool m_bGoCalled = false;  // the changes start at the next handstroke row
  bool m_bAutoStart = false;
  bool m_bRinging = false;
  bool m_bSpeakBellPlaces = false;  // the four speak modes: at most one is on
  bool m_bSpeakBellNumbers = false;
  bool m_bSpeakUserBellPlace = false;
  bool m_bSpeakPlaceBell = false;
  bool m_bCallChangeRequest[24] = {};  // a call-change move is asked for this bell (or place)

 private:
  CProfile& m_profile;
};
