// Changing the collection: deleting and replacing methods and compositions.

#include "methods/meth_comp.h"
#include "methods/method_voices.h"

namespace {

template <typename T>
bool ValidIndex(const std::vector<T>& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size());
}

}  // namespace

void CMethComp::DeleteComp(int index) {
  if (!ValidIndex(m_Comps, index)) return;
  // Deselecting first lets DeselectComp still find the composition by ID and release its voices
  // before the record is erased.
  if (m_Comps[index].m_nCompID == m_nCurCompID) SelectComp(-1);
  m_Comps.erase(m_Comps.begin() + index);
}

void CMethComp::DeleteMethod(int index) {
  if (!ValidIndex(m_Methods, index)) return;
  // Whether it was current is read before the erase, which shifts the later methods down.
  const bool wasCurrent = m_Methods[index].m_nMethodID == m_nCurMethodID;
  m_Methods.erase(m_Methods.begin() + index);
  if (wasCurrent) m_nCurMethodID = m_Methods.empty() ? -1 : m_Methods.front().m_nMethodID;
}

void CMethComp::ReplaceComp(CComp& comp) {
  const int index = GetCompIndex(comp.m_nCompID);
  if (index < 0) return;
  const bool selected = comp.m_nCompID == m_nCurCompID;
  // Deselecting and reselecting around the overwrite releases the old record's voices and
  // registers those of the new one.
  if (selected) SelectComp(-1);
  m_Comps[index] = comp;
  if (selected) SelectComp(comp.m_nCompID);
}

void CMethComp::ReplaceMethod(CMethod& method, bool makeCurrent) {
  CMethod* target = GetMethod(method.m_nMethodID);
  if (!target) return;
  *target = method;
  // Only a method with no voice loaded and a named voice file is registered, using the stored
  // copy.
  if (target->m_bVoiceLoaded == 0 && !target->m_strVoiceFile.empty())
    GetMethodVoices().LoadNamedVoice(*target);
  if (makeCurrent) m_nCurMethodID = method.m_nMethodID;
}

int CMethComp::FindCompUsingMethod(int methodIndex) {
  if (!ValidIndex(m_Methods, methodIndex)) return -1;
  const int id = m_Methods[methodIndex].m_nMethodID;
  // Compositions are scanned front to back, so the lowest index that lists the method wins.
  for (int i = 0; i < static_cast<int>(m_Comps.size()); ++i)
    for (int e = 0; e < kCompMaxMethods; ++e) {
      const int entry = GetCompMethodID(&m_Comps[i], e);
      if (entry == -1) break;
      if (entry == id) return i;
    }
  return -1;
}
