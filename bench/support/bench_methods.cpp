/*
 * Builds the benchmarks' methods from place notation and a bob: each stores its notation and bob,
 * expands copies of them, and ends the program with a message when either does not expand.
 */
#include "support/bench_methods.h"

#include <cstdio>
#include <cstdlib>

namespace {

CMethod MethodWithBob(const char* name, const char* shortName, int bells, const char* notation,
                      const char* bob, int bobStartAndEvery) {
  CMethod method;
  method.m_strName = name;
  method.m_strShortName = shortName;
  method.m_nBells = bells;
  method.m_strNotation = notation;
  method.m_strBob = bob;
  // One figure serves as both the bob's start and its interval: 12 for Plain Bob Minor, 48 for
  // Cambridge.
  method.m_nBobStart = bobStartAndEvery;
  method.m_nBobEvery = bobStartAndEvery;
  method.m_strNotationExp = method.m_strNotation;
  method.m_strBobExp = method.m_strBob;
  if (!method.ExpandNotation(method.m_strNotationExp) || !method.ExpandNotation(method.m_strBobExp)) {
    std::printf("the notation of %s does not expand\n", name);
    std::exit(1);
  }
  return method;
}

}  // namespace

CMethod PlainBobMinor() { return MethodWithBob("Plain Bob Minor", "PBM", 6, "b &x16x16x16", "14", 12); }

CMethod CambridgeSurpriseMaximus() {
  return MethodWithBob("Cambridge Surprise Maximus", "Cam", 12, "b &-3-4-25-36-47-58-69-70-8-9-0-e", "14", 48);
}
