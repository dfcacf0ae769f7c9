#pragma once
// Rings one lead of a method from rounds to find the lead head that a kind of lead produces.

#include <string>

#include "methods/changer.h"

class CLeadChanger : public CChanger {
 public:
  // out = the row after one lead with call t (CALL_PLAIN for a plain lead); empty when the
  // method has no such call. Returns out.
  virtual std::string& LeadHead(std::string& out, CMethod* method, CallType t);
};

// Works out all five lead heads of a method from its expanded notations (plain, Bob, Single,
// Call X, Call Y), as loading and editing a method must.
void WorkOutLeadHeads(CMethod& method);
