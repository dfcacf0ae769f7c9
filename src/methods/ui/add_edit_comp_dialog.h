#pragma once
// The method composition dialog: the name, the composition type, the methods of the
// collection (a double click puts one in at the caret), the composition text with each method
// shown by its short name, and the Stop-at-Rounds count. Everything it decides is
// CAddEditCompModel's; this window moves text, carets and clicks between the controls and
// the model, and puts copied text on the desktop's clipboard.

#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "methods/add_edit_comp_model.h"
#include "methods/ui/edit_tracker.h"

class CAddEditCompDialog : public wxDialog {
 public:
  // Adding when comp is null; editing a copy otherwise (read it back from Model().m_comp).
  CAddEditCompDialog(wxWindow* parent, CMethComp& methComp, const CComp* comp);

  CAddEditCompModel& Model() { return m_model; }
  wxTextCtrl* TextEdit() const { return m_pText; }
  wxListBox* MethodList() const { return m_pMethods; }

  // The controls' actions, also for tests.
  void InsertSelectedMethod();
  void Cut();
  void Copy();
  void Paste();

 private:
  void OnTextChange(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnSpin(wxSpinEvent& event);
  void ShowText();
  void ShowStopAtRounds();
  int SelectedType() const;

  CAddEditCompModel m_model;
  wxTextCtrl* m_pName;
  wxRadioButton* m_pType[3];
  wxListBox* m_pMethods;
  wxTextCtrl* m_pText;
  wxTextCtrl* m_pStopAtRounds;
  wxSpinButton* m_pSpin;
  std::unique_ptr<CEditTracker> m_pTracker;
  bool m_bSettingText = false;
};
