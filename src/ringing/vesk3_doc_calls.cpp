// The conductor's calls and the speak modes. A call is a toggle: the change engine makes it at
// the next calling position of the method, and the row step clears the toggles once that
// position has passed.

#include "ringing/vesk3_doc.h"

namespace {
// Indexes of m_actions.m_bCall.
enum { kPlainLead = 0, kCallX = 1, kSingle = 2, kBob = 3, kCallY = 4 };
}  // namespace

void CVesk3Doc::ToggleCall(int index, CallType call) {
  const bool on = !m_actions.m_bCall[index];
  ClearCallToggles();
  m_actions.m_bCall[index] = on;
  m_changer.SetRequestedCall(on ? call : CALL_NONE);
}

void CVesk3Doc::OnCallsBob() { ToggleCall(kBob, CALL_BOB); }
void CVesk3Doc::OnCallsSingle() { ToggleCall(kSingle, CALL_SINGLE); }
void CVesk3Doc::OnCallsCallX() { ToggleCall(kCallX, CALL_X); }
void CVesk3Doc::OnCallsCallY() { ToggleCall(kCallY, CALL_Y); }
void CVesk3Doc::OnCallsPlainLead() { ToggleCall(kPlainLead, CALL_PLAIN); }

bool CVesk3Doc::CallEnabled(CallType call) {
  return m_actions.m_bRinging && m_changer.IsCallDefined(call);
}

bool CVesk3Doc::IsCallToggled(CallType call) const {
  switch (call) {
    case CALL_BOB: return m_actions.m_bCall[kBob];
    case CALL_SINGLE: return m_actions.m_bCall[kSingle];
    case CALL_X: return m_actions.m_bCall[kCallX];
    case CALL_Y: return m_actions.m_bCall[kCallY];
    case CALL_PLAIN: return m_actions.m_bCall[kPlainLead];
    default: return false;
  }
}

// At most one speak mode is on: the stroke clock speaks by whichever it is.
void CVesk3Doc::ToggleSpeakMode(bool& mode) {
  const bool on = !mode;
  m_actions.m_bSpeakBellPlaces = false;
  m_actions.m_bSpeakBellNumbers = false;
  m_actions.m_bSpeakUserBellPlace = false;
  m_actions.m_bSpeakPlaceBell = false;
  mode = on;
}

void CVesk3Doc::OnSpeakBellNumbers() { ToggleSpeakMode(m_actions.m_bSpeakBellNumbers); }
void CVesk3Doc::OnSpeakBellPlaces() { ToggleSpeakMode(m_actions.m_bSpeakBellPlaces); }
void CVesk3Doc::OnSpeakUserBellPlace() { ToggleSpeakMode(m_actions.m_bSpeakUserBellPlace); }
void CVesk3Doc::OnSpeakPlaceBell() { ToggleSpeakMode(m_actions.m_bSpeakPlaceBell); }
