#pragma once
// The call-change composition dialog: name, number of bells, whole pulls between changes, the
// changes typed in the options' calling convention beside the rows they make, and the Random
// Composition switch. CAddEditCCCompModel decides; this window moves text, carets and clicks.

#include <memory>
#include <string>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "methods/add_edit_cc_comp_model.h"
#include "methods/ui/edit_tracker.h"

class CAddEditCCCompDialog : public wxDialog {
 public:
  // Adding when comp is null; editing a copy otherwise (read it back from Model().m_comp).
  CAddEditCCCompDialog(wxWindow* parent, CMethComp& methComp, const CComp* comp,
                       CallChangeMode mode);

  CAddEditCCCompModel& Model() { return m_model; }
  wxTextCtrl* CompositionEdit() const { return m_pComp; }
  wxTextCtrl* RowsEdit() const { return m_pRows; }

  // What the rows field's caret and right click do, also for tests.
  void OnRowsCaretMoved();
  void OnRowsRightClick(int line);
  void UpdateRows();

 private:
  void HighlightRow(int row);
  // Scrolls the rows edit so that the line holding pos is its top line.
  void ScrollRowsToTop(long pos);
  void OnBellsSpin(wxSpinEvent& event);
  void OnPullsSpin(wxSpinEvent& event);
  void OnRandom(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);

  CAddEditCCCompModel m_model;
  wxTextCtrl* m_pName;
  wxTextCtrl* m_pBells;
  wxSpinButton* m_pBellsSpin;
  wxTextCtrl* m_pPulls;
  wxSpinButton* m_pPullsSpin;
  wxTextCtrl* m_pRows;
  wxTextCtrl* m_pComp;
  wxCheckBox* m_pRandom;
  wxTextCtrl* m_pChanges;
  std::unique_ptr<CEditTracker> m_pCompTracker;
  std::unique_ptr<CEditTracker> m_pRowsTracker;
};
