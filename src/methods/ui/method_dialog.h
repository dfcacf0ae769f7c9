#pragma once
// The Add Method and Edit Method dialogs on screen: the method's name, short name, number of
// bells, notation, the four calls with where they start and how often, the voice file and the
// Default Method box. CAddMethodModel and CEditMethodModel decide; these windows move the
// fields in and out and press their buttons.

#include <functional>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "methods/method_dialog_model.h"

// The fields of both dialogs, laid out in one panel of the dialog.
class CMethodFieldsForm {
 public:
  // Adds the fields to the dialog in a sizer it hands back.
  wxSizer* Create(wxDialog* dialog);
  void Show(const MethodFields& fields);
  // False after the message of the field at fault (a number that is not one).
  bool Take(MethodFields& fields);

  wxTextCtrl* m_pName = nullptr;
  wxTextCtrl* m_pShortName = nullptr;
  wxTextCtrl* m_pBells = nullptr;
  wxTextCtrl* m_pNotation = nullptr;
  wxTextCtrl* m_pCall[4] = {};
  wxTextCtrl* m_pEvery[4] = {};
  wxTextCtrl* m_pStart[4] = {};
  wxTextCtrl* m_pVoiceFile = nullptr;
  wxButton* m_pBrowse = nullptr;
  wxCheckBox* m_pDefault = nullptr;
  int m_nCallStyle = 1;
};

class CAddMethodDialog : public wxDialog {
 public:
  CAddMethodDialog(wxWindow* parent, CMethComp& methComp, int bells);
  CAddMethodModel& Model() { return m_model; }
  CMethodFieldsForm& Form() { return m_form; }

  // Get from Library: the library picker fills the model and says whether it did; set by
  // the library side.
  static std::function<bool(CAddMethodDialog&)> s_getFromLibrary;
  // Shows the model: its fields and status, or (ShowStatus) only the status and default
  // button, leaving what the user typed in the fields.
  void ShowModel();
  void ShowStatus();

 private:
  void OnAdd(wxCommandEvent& event);
  void OnAddFinish(wxCommandEvent& event);
  void OnFinish(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnLibrary(wxCommandEvent& event);
  void ShowDefaultButton();

  CAddMethodModel m_model;
  CMethodFieldsForm m_form;
  wxStaticText* m_pStatus;
  wxButton* m_pLibrary;
  wxButton* m_pAdd;
  wxButton* m_pAddFinish;
};

class CEditMethodDialog : public wxDialog {
 public:
  CEditMethodDialog(wxWindow* parent, CMethComp& methComp, int methodIndex);
  CEditMethodModel& Model() { return m_model; }
  CMethodFieldsForm& Form() { return m_form; }

 private:
  void OnOK(wxCommandEvent& event);

  CEditMethodModel m_model;
  CMethodFieldsForm m_form;
};
