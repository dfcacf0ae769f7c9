/*
 * Builds the Screen and Print Options dialog and its Moving Ringers child, each copying values
 * between controls and a model. ShowModal first lets the model initialise, then fills the
 * picture-set list, radio groups, check boxes, number boxes and colour spins from it. OnOK has the
 * model check the three typed numbers before it copies the rest back and closes. The colour spins
 * and the picture-set list act at once: a spin writes its index into the model and repaints its
 * swatch, and choosing a set can redraw the strike point. Set Up Pictures runs CMRConfigWindow on
 * a separate CMRConfigDialog and hands its result to the model only on an OK that changed
 * something.
 */
#include "shell/ui/screen_options_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "options/trace_colours.h"
#include "platform/ui/wx_file_names.h"
#include "platform/ui/wx_label_for.h"
#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"
#include "options/ui/option_dialog_buttons.h"

namespace {

// Clamps the index into the table, then takes red from the low byte, green from the next and blue
// from the third. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF. An index out
// of range shows the first or last entry.
wxColour ColourOf(int index) {
  const uint32_t c = g_TraceColours[static_cast<std::size_t>(std::clamp(index, 0, kTraceColourCount - 1))];
  return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

CScreenOptionsWindow::CScreenOptionsWindow(wxWindow* parent, CScreenOptionsDialog& model)
    : wxDialog(parent, wxID_ANY, kScreenOptionsCaption), m_model(model) {
  // The ringing chamber.
  auto* chamber = new wxBoxSizer(wxVERTICAL);
  m_pAnticlockwise = new wxCheckBox(this, wxID_ANY, "&Anticlockwise ring");
  m_pScalePictures = new wxCheckBox(this, wxID_ANY, "Scale Bell &Pictures");
  chamber->Add(m_pAnticlockwise, 0, wxALL, 3);
  chamber->Add(m_pScalePictures, 0, wxALL, 3);
  auto* setRow = new wxBoxSizer(wxHORIZONTAL);
  setRow->Add(new wxStaticText(this, wxID_ANY, "&Bell Pictures"), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  // Only a set that is listed can be chosen; the list comes in name order.
  m_pPictureSet = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 0, nullptr, wxCB_READONLY);
  setRow->Add(m_pPictureSet, 1, wxALIGN_CENTER_VERTICAL);
  chamber->Add(setRow, 0, wxEXPAND | wxALL, 3);
  // The strike point is a percentage, so the box accepts 0 to 100.
  m_strike = AddNumberBox(this, chamber, "Strike point for Mo&ving Ringers/Ropes/Handbells (%)", 0, 100);

  auto* ropes = new wxStaticBoxSizer(wxVERTICAL, this, "Moving Ringers/Ropes");
  // Index 0 is a line and index 1 is a crescent, as m_nRingerLayout stores them; OnOK writes 1
  // only when the crescent is checked.
  m_pLayout[0] = new wxRadioButton(ropes->GetStaticBox(), wxID_ANY, "in a line", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  m_pLayout[1] = new wxRadioButton(ropes->GetStaticBox(), wxID_ANY, "&in a crescent");
  for (auto* b : m_pLayout) ropes->Add(b, 0, wxALL, 3);
  auto* ringers = new wxStaticBoxSizer(wxVERTICAL, this, "Moving Ringers");
  auto* setUp = new wxButton(ringers->GetStaticBox(), wxID_ANY, "Set Up Pictures");
  m_pWeighted = new wxCheckBox(ringers->GetStaticBox(), wxID_ANY, "&Weighted bells");
  ringers->Add(setUp, 0, wxALL, 3);
  ringers->Add(m_pWeighted, 0, wxALL, 3);
  auto* ropeRow = new wxBoxSizer(wxHORIZONTAL);
  ropeRow->Add(ropes, 1, wxEXPAND | wxRIGHT, 6);
  ropeRow->Add(ringers, 1, wxEXPAND);
  chamber->Add(ropeRow, 0, wxEXPAND | wxTOP, 6);

  // The blue line.
  auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Trace Bell Colours");
  wxWindow* colourParent = colours->GetStaticBox();
  const char* const labels[5] = {"T&reble", "Trace Bell &1", "Trace Bell &2", "Trace Bell &3",
                                 "Trace Bell &4"};
  // Each row has three columns, label, swatch and spin, and only the label column grows.
  auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
  grid->AddGrowableCol(0);
  for (int i = 0; i < 5; ++i) {
    // Each colour changes only through its spin, which the label's access key reaches.
    m_pColourBox[i] = new wxPanel(colourParent, wxID_ANY, wxDefaultPosition,
                                  wxSize(FromDIP(48), FromDIP(18)), wxBORDER_SUNKEN);
    m_pColourSpin[i] = new wxSpinButton(colourParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
    grid->Add(NewLabelFor(colourParent, labels[i], m_pColourSpin[i]), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pColourBox[i], 0, wxALIGN_CENTER_VERTICAL);
    // With wxSP_WRAP and this range, stepping past the last colour comes back to index 0.
    m_pColourSpin[i]->SetRange(0, kTraceColourCount - 1);
    grid->Add(m_pColourSpin[i], 0, wxALIGN_CENTER_VERTICAL);
    // The spin writes the model at once rather than waiting for OnOK: spin 0 sets the treble
    // colour, and spin i (1..4) sets trace colour slot i-1.
    m_pColourSpin[i]->Bind(wxEVT_SPIN, [this, i](wxSpinEvent& event) {
      if (i == 0)
        m_model.m_nTrebleColour = event.GetPosition();
      else
        m_model.m_nTraceColour[static_cast<std::size_t>(i - 1)] = event.GetPosition();
      ShowColour(i);
    });
  }
  colours->Add(grid, 0, wxEXPAND | wxALL, 3);
  auto* blueLine = new wxBoxSizer(wxVERTICAL);
  blueLine->Add(colours, 0, wxEXPAND);
  m_traceBells = AddNumberBox(this, blueLine, "&Number of Trace Bells", 0, kTraceBells);
  m_pLargeFont = new wxCheckBox(this, wxID_ANY, "Lar&ge font for blue line");
  blueLine->Add(m_pLargeFont, 0, wxALL, 3);

  // Printing.
  auto* print = new wxBoxSizer(wxVERTICAL);
  m_pPrintTreble = new wxCheckBox(this, wxID_ANY, "Print Line for &Treble");
  m_pPrintColour = new wxCheckBox(this, wxID_ANY, "Print in &Colour");
  print->Add(m_pPrintTreble, 0, wxALL, 3);
  print->Add(m_pPrintColour, 0, wxALL, 3);
  // The range is 4 to 24 points, the same range CRowsPrintout clamps the font size to.
  m_fontSize = AddNumberBox(this, print, "Printer Font &Size (points)", 4, 24);
  auto* style = new wxStaticBoxSizer(wxVERTICAL, this, "Print Style");
  const char* const styles[4] = {"Line and Ro&ws", "&Line and Frame", "Line and &Miniframe",
                                 "&One Lead Only"};
  for (int i = 0; i < 4; ++i) {
    // Only the first button carries wxRB_GROUP, so all four form one group; button i stands for
    // print style i.
    m_pStyle[i] = new wxRadioButton(style->GetStaticBox(), wxID_ANY, styles[i], wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    style->Add(m_pStyle[i], 0, wxALL, 3);
  }
  print->Add(style, 0, wxEXPAND | wxTOP, 6);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  lower->Add(blueLine, 1, wxEXPAND | wxRIGHT, 10);
  lower->Add(print, 1, wxEXPAND);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(chamber, 0, wxEXPAND | wxALL, 10);
  top->Add(lower, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  const OptionDialogButtons buttons = MakeOptionDialogButtons(this);
  top->Add(buttons.sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  m_pPictureSet->Bind(wxEVT_COMBOBOX, &CScreenOptionsWindow::OnPictureSetChosen, this);
  setUp->Bind(wxEVT_BUTTON, &CScreenOptionsWindow::OnSetUpPictures, this);
  buttons.ok->Bind(wxEVT_BUTTON, &CScreenOptionsWindow::OnOK, this);
}

NumberSpin CScreenOptionsWindow::AddNumberBox(wxWindow* parent, wxSizer* sizer, const wxString& label,
                                              int low, int high) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The label takes the spare width (proportion 1), which pushes the number box to the right end
  // of the row.
  row->Add(new wxStaticText(parent, wxID_ANY, label), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  const NumberSpin number = AddNumberSpin(parent, row, low, high, 4);
  sizer->Add(row, 0, wxEXPAND | wxALL, 3);
  return number;
}

void CScreenOptionsWindow::ShowColour(int which) {
  const int index = which == 0 ? m_model.m_nTrebleColour
                               : m_model.m_nTraceColour[static_cast<std::size_t>(which - 1)];
  // The index comes from the model, not from the spin; Refresh is needed for the new background to
  // be painted.
  m_pColourBox[static_cast<std::size_t>(which)]->SetBackgroundColour(ColourOf(index));
  m_pColourBox[static_cast<std::size_t>(which)]->Refresh();
}

void CScreenOptionsWindow::ShowStrikePoint() {
  const bool enabled = m_model.StrikePointEnabled();
  // The value is shown even when the controls are disabled, so the stored strike point is visible
  // either way.
  m_strike.Set(m_model.m_nStrikePoint);
  m_strike.spin->Enable(enabled);
  m_strike.box->Enable(enabled);
}

int CScreenOptionsWindow::ShowModal() {
  // This must run before anything below reads the model.
  m_model.OnInitDialog();
  const CScreenOptionsDialog& m = m_model;
  m_pPictureSet->Clear();
  for (const std::string& set : m.m_strPictureSets) m_pPictureSet->Append(FromFileName(set));
  // If the stored set has no index, the read-only list is left with nothing selected.
  if (m.PictureSetIndex() >= 0) m_pPictureSet->SetStringSelection(FromFileName(m.m_strPictureSet));
  ShowStrikePoint();
  m_pAnticlockwise->SetValue(m.m_bAnticlockwise);
  m_pScalePictures->SetValue(m.m_bScalePictures);
  if (m.m_nRingerLayout >= 0 && m.m_nRingerLayout < 2) m_pLayout[m.m_nRingerLayout]->SetValue(true);
  m_pWeighted->SetValue(m.m_bWeightedBells);
  // The spins get clamped indices, but the model keeps its stored value until a spin moves;
  // ColourOf clamps the same way, so swatch and spin agree.
  m_pColourSpin[0]->SetValue(std::clamp(m.m_nTrebleColour, 0, kTraceColourCount - 1));
  for (int i = 0; i < kTraceBells; ++i)
    m_pColourSpin[static_cast<std::size_t>(i + 1)]->SetValue(
        std::clamp(m.m_nTraceColour[static_cast<std::size_t>(i)], 0, kTraceColourCount - 1));
  for (int i = 0; i < 5; ++i) ShowColour(i);
  m_traceBells.Set(m.m_nTraceBells);
  m_pLargeFont->SetValue(m.m_bLargeBlueLineFont);
  m_pPrintTreble->SetValue(m.m_bPrintTrebleLine);
  m_pPrintColour->SetValue(m.m_bPrintInColour);
  m_fontSize.Set(m.m_nPrinterFontSize);
  if (m.m_nPrintStyle >= 0 && m.m_nPrintStyle < 4) m_pStyle[m.m_nPrintStyle]->SetValue(true);
  m_pAnticlockwise->SetFocus();
  return wxDialog::ShowModal();
}

void CScreenOptionsWindow::OnPictureSetChosen(wxCommandEvent&) {
  // The model gets the chosen set and the strike point now in the spin. Only when it returns true
  // are the strike point's value and enabled state redrawn from the model.
  if (m_model.OnPictureSetChosen(ToFileName(m_pPictureSet->GetStringSelection()),
                                 m_strike.spin->GetValue()))
    ShowStrikePoint();
}

void CScreenOptionsWindow::OnSetUpPictures(wxCommandEvent&) {
  CMRConfigDialog mr;
  // The child dialog works on its own CMRConfigDialog seeded with the current ringer picture, so
  // Cancel, or OK with nothing changed, leaves this model as it was.
  mr.m_strBellPicture = m_model.m_strRingerPicture;
  CMRConfigWindow window(this, mr);
  if (window.ShowModal() == wxID_OK && mr.m_bChanged) m_model.TakeRingerPictures(mr.m_strBellPicture);
}

void CScreenOptionsWindow::OnOK(wxCommandEvent&) {
  std::string message;
  int bad = 0;
  // The three typed numbers are checked first; if that fails, nothing else is copied and the
  // dialog stays open.
  if (!m_model.ExchangeNumbers(ToCp1252(m_traceBells.box->GetValue()),
                               ToCp1252(m_strike.box->GetValue()),
                               ToCp1252(m_fontSize.box->GetValue()), &message, &bad)) {
    ShowPrompt(message, PromptIcon::Warning, PromptButtons::Ok, kDefaultCaption, false);
    // bad names the failing box: 0 is trace bells, 1 is the strike point and any other value is
    // the font size. Its text is selected so that typing replaces it.
    wxTextCtrl* box = bad == 0 ? m_traceBells.box : bad == 1 ? m_strike.box : m_fontSize.box;
    box->SetFocus();
    box->SelectAll();
    return;
  }
  m_model.m_bAnticlockwise = m_pAnticlockwise->GetValue();
  m_model.m_bScalePictures = m_pScalePictures->GetValue();
  m_model.m_nRingerLayout = m_pLayout[1]->GetValue() ? 1 : 0;
  m_model.m_bWeightedBells = m_pWeighted->GetValue();
  m_model.m_bLargeBlueLineFont = m_pLargeFont->GetValue();
  m_model.m_bPrintTrebleLine = m_pPrintTreble->GetValue();
  m_model.m_bPrintInColour = m_pPrintColour->GetValue();
  // If no style button is checked, the stored style stays.
  for (int i = 0; i < 4; ++i)
    if (m_pStyle[i]->GetValue()) m_model.m_nPrintStyle = i;
  EndModal(wxID_OK);
}

// --- Moving Ringers

CMRConfigWindow::CMRConfigWindow(wxWindow* parent, CMRConfigDialog& model)
    : wxDialog(parent, wxID_ANY, kMRConfigCaption), m_model(model) {
  // Eight columns hold four label-and-box pairs per row, so Bell 5 starts the second row.
  auto* grid = new wxFlexGridSizer(8, wxSize(8, 6));
  for (int bell = 0; bell < kRingerPictures; ++bell) {
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("Bell %d", bell + 1)), 0,
              wxALIGN_CENTER_VERTICAL);
    m_pBells[static_cast<std::size_t>(bell)] =
        new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                       wxCB_READONLY);
    grid->Add(m_pBells[static_cast<std::size_t>(bell)], 1, wxEXPAND);
  }
  // The odd columns hold the combo boxes, so only the boxes widen with the dialog.
  for (int c = 1; c < 8; c += 2) grid->AddGrowableCol(static_cast<size_t>(c));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  const OptionDialogButtons buttons = MakeOptionDialogButtons(this);
  top->Add(buttons.sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // The constructor only calls SetSizer because the boxes are still empty; ShowModal fits the size
  // once they are filled.
  SetSizer(top);
  buttons.ok->Bind(wxEVT_BUTTON, &CMRConfigWindow::OnOK, this);
}

int CMRConfigWindow::ShowModal() {
  m_model.OnInitDialog();
  for (int bell = 0; bell < kRingerPictures; ++bell) {
    wxComboBox* box = m_pBells[static_cast<std::size_t>(bell)];
    box->Clear();
    // The folders are listed in name order; an entry's index is its folder's.
    for (const std::string& folder : m_model.m_strFolders) box->Append(FromFileName(folder));
    // A negative initial selection leaves the box empty.
    if (m_model.InitialSelection(bell) >= 0) box->SetSelection(m_model.InitialSelection(bell));
  }
  GetSizer()->SetSizeHints(this);
  m_pBells[0]->SetFocus();
  return wxDialog::ShowModal();
}

void CMRConfigWindow::OnOK(wxCommandEvent&) {
  std::array<int, kRingerPictures> selected{};
  for (int bell = 0; bell < kRingerPictures; ++bell)
    selected[static_cast<std::size_t>(bell)] = m_pBells[static_cast<std::size_t>(bell)]->GetSelection();
  m_model.OnOK(selected);
  EndModal(wxID_OK);
}
