/*
 * Builds the modeless Striking Controls dialog and the host that owns it. Each control event goes
 * through Act, which calls the matching CStrikingDialog handler and then UpdateControls, so every
 * control is set again from the logic's Shown() state rather than kept at the value the user gave
 * it. Close, Escape and the close box report through onDone. The host's callback destroys the
 * window, clears its pointer and calls onClosed, while the host's CStrikingDialog member stays for
 * the next Open.
 */
#include "ringing/ui/striking_dialog_window.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/wx_user_prompts.h"

namespace {
// Codes passed to onDone: 1 for Close, 2 for Escape or the close box; the host's callback does not
// look at them.
constexpr int kClose = 1;
constexpr int kCancel = 2;
}  // namespace

CStrikingDialogWindow::CStrikingDialogWindow(wxWindow* parent, CStrikingDialog& dialog,
                                             std::function<void(int)> onDone)
    : wxDialog(parent, wxID_ANY, "Striking Controls", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_dialog(dialog),
      m_onDone(std::move(onDone)) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  // The set, and the bell shown with its own switches.
  m_pSet = new wxChoice(this, wxID_ANY);
  for (const char* name : kStrikingSetNames) m_pSet->Append(name);
  top->Add(m_pSet, 0, wxEXPAND | wxALL, 8);

  auto* bellRow = new wxBoxSizer(wxHORIZONTAL);
  m_pBell = new wxChoice(this, wxID_ANY);
  // Items read from 1, while the selection index sent to OnBellChosen and set from Shown().nBell
  // counts from 0.
  for (int b = 1; b <= kStrikingSetBells; ++b) m_pBell->Append(wxString::Format("%d", b));
  bellRow->Add(m_pBell, 0, wxALIGN_CENTER_VERTICAL);
  bellRow->Add(new wxStaticText(this, wxID_ANY, "Bell &Number"), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  bellRow->AddSpacer(16);
  m_pOwnBell = new wxCheckBox(this, wxID_ANY, "V&esk Bell");
  m_pExtBell = new wxCheckBox(this, wxID_ANY, "E&xt Bell");
  bellRow->Add(m_pOwnBell, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  bellRow->Add(m_pExtBell, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(bellRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

  // Offsets and unsteadiness of each stroke.
  auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
  // Only column 1, the sliders, takes spare width.
  grid->AddGrowableCol(1, 1);
  // An empty cell over the labels, then the two headings over the slider and unsteady columns.
  grid->AddSpacer(0);
  grid->Add(new wxStaticText(this, wxID_ANY, "Early   |   Late"), 0, wxALIGN_CENTER_HORIZONTAL);
  grid->Add(new wxStaticText(this, wxID_ANY, "Unsteady"), 0, wxALIGN_CENTER_HORIZONTAL);
  // Adds one stroke's row of three cells: label, offset slider, and read-only percentage text with
  // its spin button. The new controls are handed back through the reference arguments.
  const auto strokeRow = [&](const char* label, wxSlider*& slider, wxSpinButton*& upDown,
                             wxTextCtrl*& text) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    // The slider runs from -kOffsetPositions to kOffsetPositions with 0 in the middle, matching
    // the Early / Late heading.
    slider = new wxSlider(this, wxID_ANY, 0, -kOffsetPositions, kOffsetPositions,
                          wxDefaultPosition, wxSize(240, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    slider->SetTickFreq(2);
    // A page step of 1 makes Page Up, Page Down and clicks on the track move one position.
    slider->SetPageSize(1);
    grid->Add(slider, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    auto* unsteady = new wxBoxSizer(wxHORIZONTAL);
    text = new wxTextCtrl(this, wxID_ANY, "0%", wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | wxTE_RIGHT);
    // Sized to hold the widest text, 100%.
    text->SetInitialSize(text->GetSizeFromTextSize(text->GetTextExtent("100%").x));
    upDown = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The spin position, 0 to kUnsteadyPositions, is what the up-down handlers receive; the text
    // beside it is written only from Shown().
    upDown->SetRange(0, kUnsteadyPositions);
    unsteady->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    unsteady->Add(upDown, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    grid->Add(unsteady, 0, wxALIGN_CENTER_VERTICAL);
  };
  strokeRow("&Handstroke", m_pHandSlider, m_pHandUpDown, m_pHandText);
  strokeRow("Ba&ckstroke", m_pBackSlider, m_pBackUpDown, m_pBackText);
  top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

  // The bell's kind of error, and resetting it.
  auto* kind = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP here and on Rhythm makes two groups, On/Off and Rhythm/Sight, each with one button
  // chosen.
  m_pOn = new wxRadioButton(this, wxID_ANY, "&On", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pOff = new wxRadioButton(this, wxID_ANY, "O&ff");
  m_pRhythm = new wxRadioButton(this, wxID_ANY, "&Rhythm", wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
  m_pSight = new wxRadioButton(this, wxID_ANY, "S&ight");
  for (wxRadioButton* r : {m_pOn, m_pOff}) kind->Add(r, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  kind->AddSpacer(16);
  for (wxRadioButton* r : {m_pRhythm, m_pSight})
    kind->Add(r, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  kind->AddStretchSpacer();
  auto* reset = new wxButton(this, wxID_ANY, "Rese&t");
  kind->Add(reset, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(kind, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

  // The whole set.
  auto* setBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "All bells of the set");
  // The set's controls are children of the static box itself, as wxStaticBoxSizer expects.
  wxWindow* box = setBox->GetStaticBox();
  m_pAllOn = new wxCheckBox(box, wxID_ANY, "&All On");
  m_pAllOff = new wxCheckBox(box, wxID_ANY, "A&ll Off");
  m_pLink = new wxCheckBox(box, wxID_ANY, "Link All HB");
  auto* resetAll = new wxButton(box, wxID_ANY, "R&eset All");
  for (wxWindow* w : {static_cast<wxWindow*>(m_pAllOn), static_cast<wxWindow*>(m_pAllOff),
                      static_cast<wxWindow*>(m_pLink)})
    setBox->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  setBox->AddStretchSpacer();
  setBox->Add(resetAll, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  top->Add(setBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* close = new wxButton(this, wxID_OK, "Close");
  buttons->Add(close);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  // Escape sends the wxID_CANCEL button event even though no such button exists, and the handler
  // below turns that into onDone(kCancel).
  SetEscapeId(wxID_CANCEL);
  close->SetDefault();

  m_pSet->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Act([this] { m_dialog.OnSetChosen(m_pSet->GetSelection()); });
  });
  m_pBell->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Act([this] { m_dialog.OnBellChosen(m_pBell->GetSelection()); });
  });
  m_pOwnBell->Bind(wxEVT_CHECKBOX,
                   [this](wxCommandEvent& e) { Act([&] { m_dialog.OnOwnBell(e.IsChecked()); }); });
  m_pExtBell->Bind(wxEVT_CHECKBOX,
                   [this](wxCommandEvent& e) { Act([&] { m_dialog.OnExtBell(e.IsChecked()); }); });
  m_pAllOn->Bind(wxEVT_CHECKBOX,
                 [this](wxCommandEvent& e) { Act([&] { m_dialog.OnAllOn(e.IsChecked()); }); });
  m_pAllOff->Bind(wxEVT_CHECKBOX,
                  [this](wxCommandEvent& e) { Act([&] { m_dialog.OnAllOff(e.IsChecked()); }); });
  m_pLink->Bind(wxEVT_CHECKBOX,
                [this](wxCommandEvent& e) { Act([&] { m_dialog.OnLink(e.IsChecked()); }); });
  resetAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dialog.OnResetAll(); }); });
  reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dialog.OnResetBell(); }); });
  m_pHandSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
    Act([this] { m_dialog.OnHandSlider(m_pHandSlider->GetValue()); });
  });
  m_pBackSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
    Act([this] { m_dialog.OnBackSlider(m_pBackSlider->GetValue()); });
  });
  m_pHandUpDown->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
    Act([&] { m_dialog.OnHandUpDown(e.GetPosition()); });
  });
  m_pBackUpDown->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
    Act([&] { m_dialog.OnBackUpDown(e.GetPosition()); });
  });
  m_pOn->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Act([this] { m_dialog.OnOnOff(true); }); });
  m_pOff->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Act([this] { m_dialog.OnOnOff(false); }); });
  m_pRhythm->Bind(wxEVT_RADIOBUTTON,
                  [this](wxCommandEvent&) { Act([this] { m_dialog.OnSight(false); }); });
  m_pSight->Bind(wxEVT_RADIOBUTTON,
                 [this](wxCommandEvent&) { Act([this] { m_dialog.OnSight(true); }); });
  // These handlers do not skip, so wxDialog's own OK and Cancel handling does not run and ending
  // the window is left to onDone.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_onDone(kClose); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_onDone(kCancel); }, wxID_CANCEL);
  // The close box is neither vetoed nor skipped here; the host's onDone destroys the window.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_onDone(kCancel); });

  // The logic is prepared before the first UpdateControls reads its Shown() state.
  m_dialog.OnInitDialog();
  UpdateControls();
}

void CStrikingDialogWindow::Act(const std::function<void()>& action) {
  action();
  // Every control is set again, so changes the logic makes beyond the control used show too.
  UpdateControls();
}

void CStrikingDialogWindow::UpdateControls() {
  const StrikingDialogShown s = m_dialog.Shown();
  m_pSet->SetSelection(s.nSet);
  m_pBell->SetSelection(s.nBell);
  m_pOwnBell->SetValue(s.bOwnBell);
  m_pExtBell->SetValue(s.bExtBell);
  m_pHandSlider->SetValue(s.nHandSlider);
  m_pBackSlider->SetValue(s.nBackSlider);
  m_pHandUpDown->SetValue(s.nHandUpDown);
  m_pBackUpDown->SetValue(s.nBackUpDown);
  // ChangeValue writes the text without sending a text event.
  m_pHandText->ChangeValue(s.strHandUnsteady);
  m_pBackText->ChangeValue(s.strBackUnsteady);
  (s.bOn ? m_pOn : m_pOff)->SetValue(true);
  (s.bSight ? m_pSight : m_pRhythm)->SetValue(true);
  m_pAllOn->SetValue(s.bAllOn);
  m_pAllOff->SetValue(s.bAllOff);
  m_pLink->SetValue(s.bLink);
}

void CStrikingDialogWindow::ShowBell(int bell) {
  // Nothing happens when that bell is already shown.
  if (bell == m_dialog.m_nBell) return;
  m_dialog.OnShowBell(bell);
  UpdateControls();
}

CStrikingDialogHost::CStrikingDialogHost(wxWindow* owner, CBellsView& view,
                                         std::function<void()> onClosed)
    : m_pOwner(owner), m_dialog(view), m_onClosed(std::move(onClosed)) {}

CStrikingDialogHost::~CStrikingDialogHost() {
  // Destroy on a top-level window deletes it later, once pending events have been handled.
  if (m_pWindow) m_pWindow->Destroy();
}

void CStrikingDialogHost::Open(int bell) {
  // One window at a time: Open while it is open leaves the window and its bell as they are.
  if (m_pWindow) return;
  // Example: a bell of -1 becomes 0, and anything past the last becomes kStrikingSetBells - 1.
  m_dialog.m_nBell = std::clamp(bell, 0, kStrikingSetBells - 1);
  // The dialog's parent is the owner's top-level window, not the bells view window itself.
  wxWindow* parent = m_pOwner ? wxGetTopLevelParent(m_pOwner) : nullptr;
  m_pWindow = new CStrikingDialogWindow(parent, m_dialog, [this](int) {
    // The window goes; the logic stays for the next time.
    if (!m_pWindow) return;
    m_pWindow->Destroy();
    m_pWindow = nullptr;
    // The pointer is cleared before onClosed, so IsOpen is already false when the view is told.
    if (m_onClosed) m_onClosed();
  });
  m_pWindow->Show();
}

void CStrikingDialogHost::ShowBell(int bell) {
  if (m_pWindow) m_pWindow->ShowBell(bell);
}
