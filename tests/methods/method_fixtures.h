#pragma once
// Methods worked out by hand for the engine tests.

#include <string>

#include "methods/method.h"

struct CallSpec {
  const char* notation = "";
  int start = 0;
  int every = 0;
};

inline CMethod MakeMethod(const char* name, int bells, const char* plain, CallSpec bob = {},
                          CallSpec single = {}, CallSpec callX = {}, CallSpec callY = {}) {
  CMethod m;
  m.m_strName = name;
  m.m_nBells = bells;
  m.m_strNotation = plain;
  m.m_strBob = bob.notation;
  m.m_nBobStart = bob.start;
  m.m_nBobEvery = bob.every;
  m.m_strSingle = single.notation;
  m.m_nSingleStart = single.start;
  m.m_nSingleEvery = single.every;
  m.m_strCallX = callX.notation;
  m.m_nCallXStart = callX.start;
  m.m_nCallXEvery = callX.every;
  m.m_strCallY = callY.notation;
  m.m_nCallYStart = callY.start;
  m.m_nCallYEvery = callY.every;
  m.m_strNotationExp = m.m_strNotation;
  m.m_strBobExp = m.m_strBob;
  m.m_strSingleExp = m.m_strSingle;
  m.m_strCallXExp = m.m_strCallX;
  m.m_strCallYExp = m.m_strCallY;
  for (std::string* s : {&m.m_strNotationExp, &m.m_strBobExp, &m.m_strSingleExp, &m.m_strCallXExp,
                         &m.m_strCallYExp})
    m.ExpandNotation(*s);
  return m;
}

// Plain lead 135264; a Bob (14) or Single (1234) at the lead end.
inline CMethod PlainBobMinor() {
  return MakeMethod("Plain Bob Minor", 6, "b &x16x16x16", {"14", 12, 12}, {"1234", 12, 12});
}

// Odd stage, calls starting at the ninth change of ten: plain 12534, Bob 14523, Single 15423.
inline CMethod GrandsireDoubles() {
  return MakeMethod("Grandsire Doubles", 5, "3.1.5.1.5.1.5.1.5.1", {"3.1", 9, 10}, {"3.123", 9, 10});
}

// Plain 13524; the "*" Single at the lead end rings 145 in place of 125, giving 12354.
inline CMethod PlainBobDoublesStarSingle() {
  return MakeMethod("Plain Bob Doubles", 5, "p &5.1.5.1.5", {}, {"*", 10, 10});
}

// No calls at all; eleven changes a lead (the half-lead change is not repeated), lead head 132546.
inline CMethod PlainHuntMinor() { return MakeMethod("Hunt", 6, "&x1x1x1"); }
