// The collection's arrays, lookups by ID and the selection of a composition for ringing.

#include "methods/meth_comp.h"

#include <filesystem>

#include "methods/method_voices.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/user_prompts.h"

namespace {

// The stored name is resolved with NativePath and joined to the install folder only when one is
// set. The error_code form of exists returns false rather than throwing, so an unreadable path
// counts as missing.
bool PromptFileExists(const std::string& stored) {
  // Data files are found under the install folder (the working directory when it is unset).
  const std::string path = NativePath(stored, g_strInstallDir);
  std::error_code ec;
  return std::filesystem::exists(g_strInstallDir.empty() ? path : JoinPath(g_strInstallDir, path),
                                 ec);
}

}  // namespace

CMethComp::CMethComp() = default;

CMethComp::~CMethComp() { DeselectComp(); }

// Selecting runs in a fixed order: warn about missing prompt files (a warning only, selection
// continues), release the previous composition's voices, register the new ones, and only then
// record the ID, so DeselectComp still finds the old composition through m_nCurCompID. An unknown
// ID changes nothing.
void CMethComp::SelectComp(int compID) {
  if (compID == -1) {
    DeselectComp();
    m_nCurCompID = -1;
    return;
  }
  CComp* comp = GetComp(compID);
  if (!comp) return;
  const int nBells = comp->CallChangeBells();
  if (comp->m_bCallChanges) {
    // The spoken bell numbers are a separate download; ringing goes on without them.
    if (!PromptFileExists("Prompts\\1.wav"))
      ShowPrompt("You must download the call change prompts from the Vesk website before ringing "
                 "a call change composition.");
    else if (nBells >= 13 && !PromptFileExists("Prompts\\13.wav"))
      ShowPrompt("You must download the extended call change prompts from the Vesk website before "
                 "ringing a call change composition on more than 12 bells.");
    else if (nBells >= 23 && !PromptFileExists("Prompts\\23.wav"))
      ShowPrompt("You must re-download the extended call change prompts from the Vesk website "
                 "before ringing a call change composition on more than 22 bells.");
  }
  CComp* selected = m_nCurCompID == -1 ? nullptr : GetComp(m_nCurCompID);
  // When the old and new compositions both ring call changes the old one is not deselected, so its
  // bell-number prompts are not freed before the new bell count is loaded.
  if (selected && !(selected->m_bCallChanges && comp->m_bCallChanges)) DeselectComp();
  if (comp->m_bCallChanges) {
    GetMethodVoices().LoadBellNumberPrompts(nBells);
  } else {
    for (int e = 0; e < kCompMaxMethods; ++e) {
      // The walk stops at the first -1 entry; an entry whose method the collection lacks is
      // skipped rather than ending the walk.
      if (GetCompMethodID(comp, e) == -1) break;
      if (CMethod* method = GetCompMethod(comp, e)) GetMethodVoices().LoadNamedVoice(*method);
    }
  }
  m_nCurCompID = compID;
}

void CMethComp::DeselectComp() {
  // Whatever was registered for the composition is released; when its ID no longer finds a
  // composition nothing is freed, but the ID is still cleared.
  if (m_nCurCompID == -1) return;
  if (CComp* comp = GetComp(m_nCurCompID)) {
    if (comp->m_bCallChanges) {
      GetMethodVoices().FreeBellNumberPrompts(false);
    } else {
      for (int e = 0; e < kCompMaxMethods; ++e) {
        if (GetCompMethodID(comp, e) == -1) break;
        if (CMethod* method = GetCompMethod(comp, e)) GetMethodVoices().FreeNamedVoice(*method);
      }
    }
  }
  m_nCurCompID = -1;
}

int CMethComp::AddComp(CComp& comp) {
  comp.m_nCompID = m_nNextCompID++;
  m_Comps.push_back(comp);
  return comp.m_nCompID;
}

// Entries after the first -1 read as -1 whatever they hold: for the list 3, -1, 7, entry 0 gives 3
// and entry 2 gives -1.
int CMethComp::GetCompMethodID(const CComp* comp, int entry) {
  if (!comp || entry < 0 || entry >= kCompMaxMethods) return -1;
  for (int e = 0; e < entry; ++e)
    if (comp->m_nMethodIDs[e] == -1) return -1;  // the list ends at its first -1
  return comp->m_nMethodIDs[entry];
}

CComp* CMethComp::GetComp(int compID) {
  for (CComp& comp : m_Comps)
    if (comp.m_nCompID == compID) return &comp;
  return nullptr;
}

int CMethComp::GetCompIndex(int compID) {
  for (int i = static_cast<int>(m_Comps.size()) - 1; i >= 0; --i)
    if (m_Comps[i].m_nCompID == compID) return i;
  return -1;
}

int CMethComp::AddMethod(CMethod& method, bool makeCurrent) {
  method.m_nMethodID = m_nNextMethodID++;
  // The first method added becomes current even when makeCurrent is false.
  if (makeCurrent || m_Methods.empty()) m_nCurMethodID = method.m_nMethodID;
  m_Methods.push_back(method);
  return method.m_nMethodID;
}

CMethod* CMethComp::GetMethod(int methodID) {
  if (methodID == -1) return nullptr;
  for (CMethod& method : m_Methods)
    if (method.m_nMethodID == methodID) return &method;
  return nullptr;
}

CMethod* CMethComp::GetCompMethod(const CComp* comp, int entry) {
  return GetMethod(GetCompMethodID(comp, entry));
}
