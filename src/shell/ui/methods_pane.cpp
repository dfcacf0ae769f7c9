/*
 * Builds the methods pane's controls in one vertical sizer, hands their focus, text, spin,
 * selection and double-click events to the owned CMethodsView, and shows the view's state back
 * through ShowState. Text typed in the bells, peal time and start row boxes reaches the view only
 * when the box loses the keyboard, or when the peal-time box fills up, and most such calls are
 * deferred through Later. ShowState keeps the last state shown and changes a control only where it
 * differs. It uses ChangeValue, so setting text raises no text event back into the view.
 */
#include "shell/ui/methods_pane.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "platform/ui/wx_user_prompts.h"

namespace {

// Border in pixels between each control or label and its neighbours.
constexpr int kGap = 4;

// Names go into the control in the same order as the items, so a control index equals an index
// into the state's vector.
wxArrayString NamesOf(const std::vector<MethodsPaneItem>& items) {
  wxArrayString names;
  for (const MethodsPaneItem& item : items) names.Add(FromCp1252(item.strName));
  return names;
}

wxArrayString TextsOf(const std::vector<std::string>& texts) {
  wxArrayString out;
  for (const std::string& text : texts) out.Add(FromCp1252(text));
  return out;
}

}  // namespace

CMethodsPane::CMethodsPane(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL) {
  SetName("Methods");
  // The view must exist before BindEvents, which dereferences m_pView to capture a reference to
  // the view in its handlers.
  m_pView = std::make_unique<CMethodsView>(*this);
  CreateControls();
  BindEvents();
}

// Resetting here, in the body, ends the view while the child controls still exist, before the
// wxPanel base destroys them.
CMethodsPane::~CMethodsPane() { m_pView.reset(); }

template <class F>
void CMethodsPane::Later(F call) {
  // The weak reference turns null when the pane is destroyed, so a call still queued by CallAfter
  // then does nothing.
  wxWeakRef<CMethodsPane> self(this);
  CallAfter([self, call] {
    if (self) call();
  });
}

void CMethodsPane::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The bells and the peal time: a label, and under it the edit with its spin button (the
  // theme's spin buttons are wide, and the column may be narrow).
  auto number = [&](const wxString& label, wxTextCtrl*& edit, wxSpinButton*& spin,
                    const wxString& sample, long maxLength) {
    top->Add(new wxStaticText(this, wxID_ANY, label), 0, wxLEFT | wxRIGHT | wxTOP, kGap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    edit = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    // Two characters for bells and four for the peal time; typing past this raises
    // wxEVT_TEXT_MAXLEN, which BindEvents handles.
    edit->SetMaxLength(maxLength);
    // The edit is as wide as the sample text plus the control's own borders, so the sample is one
    // character wider than the typed text can be.
    edit->SetInitialSize(edit->GetSizeFromTextSize(edit->GetTextExtent(sample).x));
    spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxSP_VERTICAL | wxSP_ARROW_KEYS);
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 1);
    top->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, kGap);
  };
  number("Bells", m_pBells, m_pBellsSpin, "888", 2);
  number("Peal time", m_pPealTime, m_pPealSpin, "8:888", 4);

  auto labelled = [&](const wxString& label, wxWindow* control, int proportion) {
    top->Add(new wxStaticText(this, wxID_ANY, label), 0, wxLEFT | wxRIGHT | wxTOP, kGap);
    top->Add(control, proportion, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);
  };
  m_pCompositions = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                   nullptr, wxCB_READONLY);
  labelled("Composition:", m_pCompositions, 0);
  m_pStartRows = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_DROPDOWN);
  labelled("Start row:", m_pStartRows, 0);
  m_pNextMethod = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY);
  labelled("Next Method:", m_pNextMethod, 0);
  m_pMethods = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxLB_SINGLE | wxLB_NEEDED_SB);
  // A tiny minimum lets the list shrink with a narrow column instead of holding the pane open.
  m_pMethods->SetMinSize(wxSize(20, 20));
  // Proportion 1 gives the method list all the height the other controls leave.
  top->Add(m_pMethods, 1, wxEXPAND | wxALL, kGap);
  SetSizer(top);
  // The column may be narrower than the controls would like; they shrink with it.
  SetMinSize(wxSize(1, 1));
}

void CMethodsPane::BindEvents() {
  CMethodsView& view = *m_pView;
  // Gaining focus calls the view at once; losing it is deferred through Later. Skip lets the
  // toolkit's own focus handling run too.
  auto focus = [this](wxWindow* control, auto gained, auto lost) {
    control->Bind(wxEVT_SET_FOCUS, [gained](wxFocusEvent& e) {
      e.Skip();
      gained();
    });
    control->Bind(wxEVT_KILL_FOCUS, [this, lost](wxFocusEvent& e) {
      e.Skip();
      Later(lost);
    });
  };
  focus(m_pBells, [&view] { view.OnBellsFocus(); },
        [this] { m_pView->OnBellsTyped(ToCp1252(m_pBells->GetValue())); });
  // A full bells box is reported at once, not deferred, unlike the full peal-time box below.
  m_pBells->Bind(wxEVT_TEXT_MAXLEN, [this](wxCommandEvent&) { m_pView->OnBellsFull(); });
  focus(m_pPealTime, [&view] { view.OnPealTimeFocus(); },
        [this] { m_pView->OnPealTimeTyped(ToCp1252(m_pPealTime->GetValue())); });
  // A full peal-time box counts as typed: its text is handed over as if the box had lost the
  // keyboard.
  m_pPealTime->Bind(wxEVT_TEXT_MAXLEN, [this](wxCommandEvent&) {
    Later([this] { m_pView->OnPealTimeTyped(ToCp1252(m_pPealTime->GetValue())); });
  });
  focus(m_pStartRows, [&view] { view.OnStartRowFocus(); },
        [this] { m_pView->OnStartRowTyped(ToCp1252(m_pStartRows->GetValue())); });
  // A row picked from the drop-down goes to the view at once as an index; text typed in the box
  // goes only on loss of focus.
  m_pStartRows->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
    m_pView->OnStartRowChosen(e.GetSelection());
  });
  m_pCompositions->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
    // The index is copied now because the event object is gone by the time the deferred call runs.
    const int index = e.GetSelection();
    Later([this, index] { m_pView->OnCompositionChosen(index); });
  });
  // The composition list, the next-method box and the method list share one pair of focus
  // handlers.
  for (wxWindow* list : {static_cast<wxWindow*>(m_pCompositions),
                         static_cast<wxWindow*>(m_pNextMethod), static_cast<wxWindow*>(m_pMethods)})
    focus(list, [&view] { view.OnListFocus(); }, [this] { m_pView->OnListFocusLost(); });
  m_pMethods->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    // The selection is read at the double click, not when the deferred call runs.
    const int index = m_pMethods->GetSelection();
    Later([this, index] { m_pView->OnMethodActivated(index); });
  });
  // Only the spin position is passed; the new text comes back from the view through ShowState.
  m_pBellsSpin->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) { m_pView->OnBellsSpin(e.GetPosition()); });
  m_pPealSpin->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
    m_pView->OnPealTimeSpin(e.GetPosition());
  });
}

void CMethodsPane::ShowState(const MethodsPaneState& s) {
  // On the first call m_shown is still default-constructed, so every range and list is set
  // regardless of comparisons.
  const bool all = !m_bShownOnce;
  m_bShownOnce = true;
  // was refers to m_shown, which is overwritten only at the end, so each comparison below sees the
  // previous state.
  const MethodsPaneState& was = m_shown;
  const wxString bells = FromCp1252(s.strBells);
  // Compared with the control's own text rather than the last state, so text the user typed but
  // the view did not take is replaced.
  if (m_pBells->GetValue() != bells) m_pBells->ChangeValue(bells);
  if (all || s.nBellsMin != was.nBellsMin || s.nBellsMax != was.nBellsMax)
    m_pBellsSpin->SetRange(s.nBellsMin, s.nBellsMax);
  if (m_pBellsSpin->GetValue() != s.nBellsPos) m_pBellsSpin->SetValue(s.nBellsPos);
  const wxString peal = FromCp1252(s.strPealTime);
  if (m_pPealTime->GetValue() != peal) m_pPealTime->ChangeValue(peal);
  if (all || s.nPealMin != was.nPealMin || s.nPealMax != was.nPealMax)
    m_pPealSpin->SetRange(s.nPealMin, s.nPealMax);
  if (m_pPealSpin->GetValue() != s.nPealPos) m_pPealSpin->SetValue(s.nPealPos);

  // The selection is checked against the control itself afterwards, so it is set again after the
  // list was rebuilt.
  if (all || s.compositions != was.compositions) m_pCompositions->Set(NamesOf(s.compositions));
  if (m_pCompositions->GetSelection() != s.nCompositionSel)
    m_pCompositions->SetSelection(s.nCompositionSel);
  if (m_pCompositions->IsEnabled() != s.bCompositionsEnabled)
    m_pCompositions->Enable(s.bCompositionsEnabled);

  // Rebuilt also when only the selection changes, because the box's text is editable; a selection
  // outside the list, such as -1, empties the text.
  if (all || s.startRows != was.startRows || s.nStartRowSel != was.nStartRowSel) {
    m_pStartRows->Set(TextsOf(s.startRows));
    if (s.nStartRowSel >= 0 && s.nStartRowSel < static_cast<int>(s.startRows.size())) {
      m_pStartRows->SetSelection(s.nStartRowSel);
    } else {
      m_pStartRows->ChangeValue("");
    }
  }
  if (m_pStartRows->IsEnabled() != s.bStartRowsEnabled) m_pStartRows->Enable(s.bStartRowsEnabled);

  const wxString next = FromCp1252(s.strNextMethod);
  if (m_pNextMethod->GetValue() != next) m_pNextMethod->ChangeValue(next);

  if (all || s.methods != was.methods) m_pMethods->Set(NamesOf(s.methods));
  // An index outside the list, such as -1 or one equal to its size, clears the selection; a valid
  // one is also scrolled into view.
  if (m_pMethods->GetSelection() != s.nMethodSel) {
    if (s.nMethodSel >= 0 && s.nMethodSel < static_cast<int>(s.methods.size())) {
      m_pMethods->SetSelection(s.nMethodSel);
      m_pMethods->EnsureVisible(s.nMethodSel);
    } else {
      m_pMethods->SetSelection(wxNOT_FOUND);
    }
  }
  // Stored as a copy for the comparisons of the next call.
  m_shown = s;
}

void CMethodsPane::DropDownCompositions() {
  if (!m_pCompositions->IsEnabled()) return;  // no other composition while ringing
  m_pCompositions->SetFocus();
  m_pCompositions->Popup();
}

void CMethodsPane::FocusMethodList() { m_pMethods->SetFocus(); }
