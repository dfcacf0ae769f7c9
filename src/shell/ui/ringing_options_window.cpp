/*
 * Builds the Ringing Options dialog over a CRingingOptionsDialog and moves values both ways. The
 * constructor lays out two columns of radio groups, check boxes and OptionSpinBoxes. ShowModal
 * copies the model into the controls, and OnOK copies the radio and check-box states back before
 * closing with wxID_OK. The spins work differently: each callback hands the new position to the
 * model and shows whatever value the model returns, so the model, not the control, decides what a
 * spin shows.
 */
#include "shell/ui/ringing_options_window.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "options/ui/option_dialog_buttons.h"

CRingingOptionsWindow::CRingingOptionsWindow(wxWindow* parent, CRingingOptionsDialog& model)
    : wxDialog(parent, wxID_ANY, kRingingOptionsCaption), m_model(model) {
  auto* manual = new wxStaticBoxSizer(wxVERTICAL, this, "Manual Call Changes");
  // wxRB_GROUP on the first button starts a new group, so Off/On is exclusive on its own and takes
  // no part in the Call Changes group below; index 0 is Off and index 1 is On, matching
  // m_nManualCallChanges.
  m_pManual[0] = new wxRadioButton(manual->GetStaticBox(), wxID_ANY, "O&ff", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  m_pManual[1] = new wxRadioButton(manual->GetStaticBox(), wxID_ANY, "&On");
  for (auto* b : m_pManual) manual->Add(b, 0, wxALL, 3);

  auto* calls = new wxStaticBoxSizer(wxVERTICAL, this, "Call Changes");
  m_pMode[0] = new wxRadioButton(calls->GetStaticBox(), wxID_ANY, "Called &Up", wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
  m_pMode[1] = new wxRadioButton(calls->GetStaticBox(), wxID_ANY, "Called &Down");
  m_pMode[2] = new wxRadioButton(calls->GetStaticBox(), wxID_ANY, "Called by &Place");
  for (auto* b : m_pMode) calls->Add(b, 0, wxALL, 3);

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(manual, 0, wxEXPAND | wxBOTTOM, 6);
  left->Add(calls, 0, wxEXPAND | wxBOTTOM, 6);
  m_pTenorBehind = new wxCheckBox(this, wxID_ANY, "Tenor &Behind Doubles");
  m_pNonConducted = new wxCheckBox(this, wxID_ANY, "Non-&conducted");
  left->Add(m_pTenorBehind, 0, wxALL, 3);
  left->Add(m_pNonConducted, 0, wxALL, 3);
  m_pGap = std::make_unique<OptionSpinBox>(this, left, "&Handstroke Gap", 4, [this](int p) {
    m_model.OnGapSpin(p);
    return m_model.GapSpin();
  });

  auto* speed = new wxStaticBoxSizer(wxVERTICAL, this, "Ringing Speed");
  wxWindow* speedBox = speed->GetStaticBox();
  // This callback uses m_pPealTime, which only the next statement creates, so the bells spin must
  // not move before that statement has finished.
  m_pBells = std::make_unique<OptionSpinBox>(speedBox, speed, "&Number of Bells", 3, [this](int p) {
    m_model.OnBellsSpin(p);
    // The peal-time spin now edits the peal time of that many bells.
    m_pPealTime->Show(m_model.PealTimeSpin());
    return m_model.BellsSpin();
  });
  m_pPealTime = std::make_unique<OptionSpinBox>(speedBox, speed, "Peal &Time", 5, [this](int p) {
    m_model.OnPealTimeSpin(p);
    return m_model.PealTimeSpin();
  });

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(speed, 0, wxEXPAND | wxBOTTOM, 6);
  m_pAutoGo = std::make_unique<OptionSpinBox>(this, right, "Whole pulls to &AutoGo prompt", 3,
                                              [this](int p) {
                                                m_model.OnAutoGoSpin(p);
                                                return m_model.AutoGoSpin();
                                              });
  m_pAutoStartInSync = new wxCheckBox(this, wxID_ANY, "Auto&Start in sync");
  right->Add(m_pAutoStartInSync, 0, wxALL, 3);
  auto* keys = new wxStaticBoxSizer(wxVERTICAL, this, "Bell Keys");
  m_pKeyUpDown = new wxCheckBox(keys->GetStaticBox(), wxID_ANY, "&Key up/down action");
  m_pWithStart = new wxCheckBox(keys->GetStaticBox(), wxID_ANY, "&with Start");
  keys->Add(m_pKeyUpDown, 0, wxALL, 3);
  keys->Add(m_pWithStart, 0, wxALL, 3);
  right->Add(keys, 0, wxEXPAND | wxTOP, 6);

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(left, 1, wxEXPAND | wxRIGHT, 10);
  columns->Add(right, 1, wxEXPAND);
  const OptionDialogButtons buttons = MakeOptionDialogButtons(this);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons.sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  buttons.ok->Bind(wxEVT_BUTTON, &CRingingOptionsWindow::OnOK, this);
}

int CRingingOptionsWindow::ShowModal() {
  const CRingingOptionsDialog& m = m_model;
  // A stored index outside 0..1 (or 0..2 for the mode below) selects nothing here and leaves the
  // group as it already stands.
  if (m.m_nManualCallChanges >= 0 && m.m_nManualCallChanges < 2)
    m_pManual[m.m_nManualCallChanges]->SetValue(true);
  if (m.m_nCallChangeMode >= 0 && m.m_nCallChangeMode < 3)
    m_pMode[m.m_nCallChangeMode]->SetValue(true);
  m_pTenorBehind->SetValue(m.m_bTenorBehindDoubles);
  m_pNonConducted->SetValue(m.m_bNonConducted);
  m_pAutoStartInSync->SetValue(m.m_bAutoStartInSync);
  m_pKeyUpDown->SetValue(m.m_bKeyUpDownAction);
  m_pWithStart->SetValue(m.m_bWithStart);
  m_pGap->Show(m.GapSpin());
  m_pBells->Show(m.BellsSpin());
  m_pPealTime->Show(m.PealTimeSpin());
  m_pAutoGo->Show(m.AutoGoSpin());
  m_pManual[0]->SetFocus();
  return wxDialog::ShowModal();
}

void CRingingOptionsWindow::OnOK(wxCommandEvent&) {
  // Each group's index is the one button found checked; if none is checked, the model keeps its
  // value. Spin values are not read here because the spins already wrote them to the model.
  for (int i = 0; i < 2; ++i)
    if (m_pManual[i]->GetValue()) m_model.m_nManualCallChanges = i;
  for (int i = 0; i < 3; ++i)
    if (m_pMode[i]->GetValue()) m_model.m_nCallChangeMode = i;
  m_model.m_bTenorBehindDoubles = m_pTenorBehind->GetValue();
  m_model.m_bNonConducted = m_pNonConducted->GetValue();
  m_model.m_bAutoStartInSync = m_pAutoStartInSync->GetValue();
  m_model.m_bKeyUpDownAction = m_pKeyUpDown->GetValue();
  m_model.m_bWithStart = m_pWithStart->GetValue();
  // The handler does not call Skip, so the OK click ends here and this call is what closes the
  // dialog with wxID_OK.
  EndModal(wxID_OK);
}
