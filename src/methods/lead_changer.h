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
