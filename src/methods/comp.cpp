#include "methods/comp.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "options/options.h"

CComp::CComp()
    : m_bLoading(false),
      m_bCallChanges(false),
      m_nStopAtRounds(0),
      m_bRandom(false),
      m_bCallPlace(false),
      m_nCompID(-1),
      m_nObsBell(kNoObsBell) {
  m_nMethodIDs.fill(-1);
}

// A copy (as a growing array makes) keeps the observation bell too; only assignment, which
// the editing dialogs use, leaves it to the next compile.
CComp::CComp(const CComp& other) : CComp() {
  *this = other;
  m_nObsBell = other.m_nObsBell;
}

CComp::CComp(CComp&& other) noexcept : CComp() {
  *this = std::move(other);
  m_nObsBell = other.m_nObsBell;
}

CComp& CComp::operator=(CComp&& other) noexcept {
  if (this == &other) return *this;
  m_nCompID = other.m_nCompID;
  m_nMethodIDs = other.m_nMethodIDs;
  m_strCompiled = std::move(other.m_strCompiled);
  m_strText = std::move(other.m_strText);
  m_strName = std::move(other.m_strName);
  m_bCallPlace = other.m_bCallPlace;
  m_bCallChanges = other.m_bCallChanges;
  m_bRandom = other.m_bRandom;
  m_nStopAtRounds = other.m_nStopAtRounds;
  return *this;
}

CComp& CComp::operator=(const CComp& other) {
  if (this == &other) return *this;
  m_nCompID = other.m_nCompID;
  m_nMethodIDs = other.m_nMethodIDs;
  m_strCompiled = other.m_strCompiled;
  m_strText = other.m_strText;
  m_strName = other.m_strName;
  m_bCallPlace = other.m_bCallPlace;
  m_bCallChanges = other.m_bCallChanges;
  m_bRandom = other.m_bRandom;
  m_nStopAtRounds = other.m_nStopAtRounds;
  return *this;
}

int CComp::CallChangeBells() const {
  return m_strText.empty() ? 0 : static_cast<unsigned char>(m_strText[0]);
}

int CComp::CallChangePulls() const {
  return m_strText.size() < 2 ? 0 : static_cast<unsigned char>(m_strText[1]);
}

void CComp::BuildCallChangeText() {
  // A call change on the first pull, then one plain pull for each further pull between changes.
  std::string compiled(static_cast<std::size_t>(std::max(CallChangePulls(), 1)), 'p');
  compiled[0] = 'b';
  m_strCompiled = std::move(compiled);
}

CallChangeMode GetCallChangeModeOption() {
  const int mode = g_pOptions ? g_pOptions->GetCallChangeMode() : kCalledUp;
  return mode == kCalledDown || mode == kCalledByPlace ? static_cast<CallChangeMode>(mode)
                                                       : kCalledUp;
}
