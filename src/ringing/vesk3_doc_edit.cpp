// The Edit menu: adding, editing and deleting the methods and compositions of the collection.
// Each command opens the dialog that does the editing, or asks first; afterwards the document
// is marked changed, the change engine fetches its pointers into the collection again and the
// views are told.

#include <string>

#include "methods/edit_dialogs.h"
#include "platform/user_prompts.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"

namespace {

// Only the OK button counts as yes; Cancel or any other answer leaves the item in place.
bool ConfirmDelete(const std::string& text) {
  return ShowPrompt(text, PromptIcon::Warning, PromptButtons::OkCancel, "Warning") == IDOK;
}

}  // namespace

void CVesk3Doc::OnEditAddMethod() {
  if (!m_pMethComp) return;
  int lastMethodID = -1;
  // A false return leaves the document unmodified; the last method added is sent with the hint so
  // the views can pick it out.
  if (!GetMethodEditDialogs().AddMethods(*m_pMethComp, m_nBellsNeeded, &lastMethodID)) return;
  SetModifiedFlag();
  m_changer.RefreshPointers();
  UpdateAllViews(nullptr, HINT_METHOD_ADDED, static_cast<uintptr_t>(lastMethodID));
}

void CVesk3Doc::OnEditEditMethod() {
  if (!m_pMethComp) return;
  const int index = ChooseMethod();
  // A negative or out-of-range index from the chooser means nothing was chosen.
  if (index < 0 || index >= static_cast<int>(m_pMethComp->m_Methods.size())) return;
  if (!GetMethodEditDialogs().EditMethod(*m_pMethComp, index)) return;
  SetModifiedFlag();
  // The number of bells, the counts and the people's bells follow the changed method.
  SelectComposition(m_changer.m_nCompID);
  UpdateAllViews(nullptr, HINT_METHOD_EDITED,
                 reinterpret_cast<uintptr_t>(&m_pMethComp->m_Methods[static_cast<std::size_t>(index)]));
}

void CVesk3Doc::OnEditDeleteMethod() {
  if (!m_pMethComp) return;
  const int index = ChooseMethod();
  if (index < 0 || index >= static_cast<int>(m_pMethComp->m_Methods.size())) return;
  std::string question = "Are you sure you want to delete " +
                         m_pMethComp->m_Methods[static_cast<std::size_t>(index)].m_strName + "?";
  if (m_pMethComp->FindCompUsingMethod(index) >= 0)
    question += "\nThe compositions using the method will be deleted too!";
  if (!ConfirmDelete(question)) return;
  // The search starts afresh each pass because deleting a composition moves the indexes; the
  // compositions go first so none still refers to the method when it is deleted.
  for (int comp; (comp = m_pMethComp->FindCompUsingMethod(index)) >= 0;) DeleteComposition(comp);
  m_pMethComp->DeleteMethod(index);
  // The change engine holds pointers into the collection, which the deletions may have moved.
  m_changer.RefreshPointers();
  SetModifiedFlag();
  UpdateAllViews(nullptr, HINT_METHOD_DELETED);
}

void CVesk3Doc::AddComposition(bool callChanges) {
  if (!m_pMethComp) return;
  int newCompID = -1;
  if (!GetMethodEditDialogs().AddComposition(*m_pMethComp, callChanges, &newCompID)) return;
  SetModifiedFlag();
  m_changer.RefreshPointers();
  UpdateAllViews(nullptr, HINT_COMPOSITION_ADDED, static_cast<uintptr_t>(newCompID));
}

void CVesk3Doc::OnEditAddMethodComposition() { AddComposition(false); }

void CVesk3Doc::OnEditAddCallChangeComposition() { AddComposition(true); }

void CVesk3Doc::OnEditEditComposition() {
  if (!m_pMethComp) return;
  const int index = ChooseComposition();
  if (index < 0 || index >= static_cast<int>(m_pMethComp->m_Comps.size())) return;
  // The dialog works on a copy, so a cancel leaves the stored composition untouched.
  CComp copy;
  copy = m_pMethComp->m_Comps[static_cast<std::size_t>(index)];
  const bool beingRung = m_changer.m_pComp && copy.m_nCompID == m_changer.m_nCompID;
  // Captured before the dialog so the rounds-stop setting afterwards can be compared with this
  // one.
  const bool roundsStopBefore = beingRung && m_changer.HasRoundsStop();
  if (!GetMethodEditDialogs().EditComposition(*m_pMethComp, copy)) return;
  m_pMethComp->ReplaceComp(copy);
  SetModifiedFlag();
  if (beingRung) {
    m_changer.RefreshPointers();
    // For a method composition being rung whose rounds-stop setting changed, the composition is
    // set again with the old setting and then deselected; otherwise it is simply selected again.
    if (!copy.m_bCallChanges && m_changer.HasRoundsStop() != roundsStopBefore) {
      SetComposition(nullptr, copy.m_nCompID, roundsStopBefore);
      SelectComposition(-1);
    } else {
      SelectComposition(copy.m_nCompID);
    }
  } else {
    m_changer.RefreshPointers();
  }
  UpdateAllViews(nullptr, HINT_COMPOSITION_EDITED, static_cast<uintptr_t>(copy.m_nCompID));
}

void CVesk3Doc::OnEditDuplicateComposition() {
  if (!m_pMethComp) return;
  const int index = ChooseComposition();
  if (index < 0 || index >= static_cast<int>(m_pMethComp->m_Comps.size())) return;
  m_compClipboard = m_pMethComp->m_Comps[static_cast<std::size_t>(index)];
  m_compClipboard.m_strName = "Copy of " + m_compClipboard.m_strName;
  // AddComp returns the new composition's id, which the hint passes on to the views.
  const int newCompID = m_pMethComp->AddComp(m_compClipboard);
  m_changer.RefreshPointers();
  SetModifiedFlag();
  UpdateAllViews(nullptr, HINT_COMPOSITION_ADDED, static_cast<uintptr_t>(newCompID));
}

void CVesk3Doc::OnEditDeleteComposition() {
  if (!m_pMethComp) return;
  const int index = ChooseComposition();
  if (index < 0 || index >= static_cast<int>(m_pMethComp->m_Comps.size())) return;
  if (!ConfirmDelete("Are you sure you want to delete " +
                     m_pMethComp->m_Comps[static_cast<std::size_t>(index)].m_strName + "?"))
    return;
  // Unlike the other edit commands, nothing more happens here after the deletion.
  DeleteComposition(index);
}
