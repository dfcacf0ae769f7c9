// The switch actions: what a foot switch or a button wired to a port does, through the same
// ringing commands the menu gives.

#include <algorithm>

#include "external/ext_connections.h"
#include "methods/call_type.h"
#include "options/options.h"
#include "ringing/vesk3_doc.h"

namespace {
// Indexes of CRingingActions::m_bCall.
enum { kPlainLead = 0, kCallX = 1, kSingle = 2, kBob = 3, kCallY = 4 };
}  // namespace

void CExtConnections::GiveCallIfDefined(int call) {
  if (!m_pDoc->m_changer.IsCallDefined(static_cast<CallType>(call))) return;
  switch (call) {
    case CALL_BOB: m_pDoc->OnCallsBob(); break;
    case CALL_SINGLE: m_pDoc->OnCallsSingle(); break;
    case CALL_X: m_pDoc->OnCallsCallX(); break;
    case CALL_Y: m_pDoc->OnCallsCallY(); break;
    default: break;
  }
}

void CExtConnections::GiveNextCall() {
  // The calls in the order one switch steps through them.
  static constexpr int kOrder[] = {CALL_BOB, CALL_SINGLE, CALL_X, CALL_Y, CALL_PLAIN};
  static constexpr int kToggle[] = {kBob, kSingle, kCallX, kCallY, kPlainLead};
  int requested = -1;  // position in kOrder
  for (int i = 0; i < 5 && requested < 0; ++i)
    if (m_pDoc->m_actions.m_bCall[kToggle[i]]) requested = i;
  // After Plain Lead, Plain Lead again; a call the method lacks is passed over.
  int next = requested < 0 ? 0 : std::min(requested + 1, 4);
  while (next < 4 && !m_pDoc->m_changer.IsCallDefined(static_cast<CallType>(kOrder[next]))) ++next;
  if (next == 4)
    m_pDoc->OnCallsPlainLead();
  else
    GiveCallIfDefined(kOrder[next]);
}

void CExtConnections::DoSwitchAction(int sw) {
  if (m_pDoc == nullptr || m_pOptions == nullptr || sw < 0 || sw >= kSwitchCount) return;
  CVesk3Doc& doc = *m_pDoc;
  const CRingingActions& a = doc.m_actions;
  switch (m_pOptions->GetExtSwitch(sw).nAction) {
    case SWITCH_START_GO:
      if (!a.m_bRinging)
        doc.OnRingingStart();
      else if (!doc.m_bInChanges && doc.m_changer.IsMethodKnown() && !a.m_bGoCalled)
        doc.OnRingingGo();
      break;
    case SWITCH_BOB:
      if (a.m_bRinging) GiveCallIfDefined(CALL_BOB);
      break;
    case SWITCH_START_GO_BOB:
      if (!a.m_bRinging)
        doc.OnRingingStart();
      else if (doc.CanGo())
        doc.OnRingingGo();
      else if (doc.m_bInChanges || a.m_bGoCalled)
        GiveCallIfDefined(CALL_BOB);
      break;
    case SWITCH_SINGLE:
      if (a.m_bRinging) GiveCallIfDefined(CALL_SINGLE);
      break;
    case SWITCH_CALL_X:
      if (a.m_bRinging) GiveCallIfDefined(CALL_X);
      break;
    case SWITCH_CALL_Y:
      if (a.m_bRinging) GiveCallIfDefined(CALL_Y);
      break;
    case SWITCH_ALL_CALLS:
      if (!a.m_bRinging) {
        doc.OnRingingStart();
      } else if (!doc.m_bInChanges && !a.m_bGoCalled) {
        if (doc.m_changer.IsMethodKnown()) doc.OnRingingGo();
      } else {
        GiveNextCall();
      }
      break;
    case SWITCH_AUTO:
      doc.OnRingingAutoStart();
      break;
    case SWITCH_ESCAPE:
      doc.DoNextAction();
      break;
    default:  // None, or an action this program does not know
      break;
  }
}
