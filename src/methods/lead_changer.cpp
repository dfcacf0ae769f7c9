#include "methods/lead_changer.h"

#include "platform/bell_chars.h"

std::string& CLeadChanger::LeadHead(std::string& out, CMethod* method, CallType t) {
  Reset();
  StartMethod(method);
  // A method whose plain lead cannot be rung has no lead of any kind.
  if (!method || !method->CanRingPlainLead() || !IsCallDefined(t)) {
    out.clear();
    return out;
  }
  out = Rounds(method->m_nBells);
  // Every change moves the plain position on by at least one character, so a lead ends
  // within as many changes as the plain notation has characters.
  const auto limit = method->m_strNotationExp.size() + 1;
  for (std::size_t i = 0; i < limit; ++i) {
    NextChange(out, t, false);
    if (m_bLeadEnd) break;
  }
  return out;
}

void WorkOutLeadHeads(CMethod& method) {
  CLeadChanger lead;
  lead.LeadHead(method.m_strLeadHead, &method, CALL_PLAIN);
  lead.LeadHead(method.m_strBobLeadHead, &method, CALL_BOB);
  lead.LeadHead(method.m_strSingleLeadHead, &method, CALL_SINGLE);
  lead.LeadHead(method.m_strCallXLeadHead, &method, CALL_X);
  lead.LeadHead(method.m_strCallYLeadHead, &method, CALL_Y);
}
