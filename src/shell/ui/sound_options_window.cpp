/*
 * Builds the "Sound Options" dialog and moves values between its controls and a
 * CSoundOptionsDialog model. The constructor lays out two columns: tenor note, scale and the two
 * sound outputs with their indented controls on the left, and the muffling, balance, prompt, mono
 * and blend boxes on the right, above the OK and Apply buttons. ShowModal has the model
 * initialise, fills the lists and controls from it and runs the dialog, while the spins and lists
 * report each change to the model as it happens. Accept lets the model's OnOK check the output and
 * MIDI numbers; only when it accepts are the check boxes copied back and the dialog ended.
 */
#include "shell/ui/sound_options_window.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/valtext.h>

#include "platform/ui/wx_label_for.h"
#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"
#include "options/ui/option_dialog_buttons.h"

namespace {

// Builds one row of a label and its control; proportion lets the control take spare width (1 for
// lists, 0 for the number edits).
wxSizer* Labelled(wxWindow* parent, const wxString& label, wxWindow* control, int proportion) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(NewLabelFor(parent, label, control), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  row->Add(control, proportion, wxALIGN_CENTER_VERTICAL);
  return row;
}

// Right-aligned edit whose validator keeps the text to digits. Its minimum width fits the text
// "0000" plus 24 pixels.
wxTextCtrl* NumberEdit(wxWindow* parent) {
  auto* edit = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_RIGHT, wxTextValidator(wxFILTER_DIGITS));
  edit->SetMinSize(wxSize(edit->GetTextExtent("0000").x + 24, -1));
  return edit;
}

}  // namespace

CSoundOptionsWindow::CSoundOptionsWindow(wxWindow* parent, CSoundOptionsDialog& model)
    : wxDialog(parent, wxID_ANY, kSoundOptionsCaption), m_model(model) {
  // The tenor note and the scale.
  auto* tenor = new wxStaticBoxSizer(wxVERTICAL, this, "Tenor Note");
  wxWindow* tenorBox = tenor->GetStaticBox();
  // The spin passes each new position to the model and shows the value the model settles on. A new
  // bell count also changes the tenor note, so that spin is refreshed from the model too.
  m_pBells = std::make_unique<OptionSpinBox>(tenorBox, tenor, "&Number of Bells", 3, [this](int p) {
    m_model.OnBellsSpin(p);
    // The note spin now edits the tenor note of that many bells.
    m_pTenorNote->Show(m_model.TenorNoteSpin());
    return m_model.BellsSpin();
  });
  // As above: the model decides the tenor note it keeps, and that value is shown.
  m_pTenorNote = std::make_unique<OptionSpinBox>(tenorBox, tenor, "&Tenor Note", 3, [this](int p) {
    m_model.OnTenorNoteSpin(p);
    return m_model.TenorNoteSpin();
  });
  // Read-only, so only items from the list can be chosen; ShowModal fills the list.
  m_pScale = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            nullptr, wxCB_READONLY);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(tenor, 0, wxEXPAND);
  left->Add(Labelled(this, "Musical &Scale:", m_pScale, 1), 0, wxEXPAND | wxALL, 4);

  // Where the bell sounds go: the two output buttons are one group, so they and what each
  // chooses are children of the dialog, each button heading its own controls.
  m_pUseRecorded = new wxRadioButton(this, wxID_ANY, "Use the sound c&ard for bell sounds",
                                     wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pBellSet = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              nullptr, wxCB_READONLY);
  // Without wxRB_GROUP this joins the group begun by the sound-card button, so choosing one clears
  // the other.
  m_pUseMidi = new wxRadioButton(this, wxID_ANY, "Use &MIDI for bell sounds");
  m_pChannel = NumberEdit(this);
  m_pPatch = NumberEdit(this);
  m_pMidiDevice = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 0, nullptr, wxCB_READONLY);
  // The controls of each output stand indented under its button.
  auto indented = [this, left](wxSizer* row, int proportion) {
    // Each call adds a row to the left column behind a 24 DIP spacer, under the radio button added
    // just before it.
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->AddSpacer(FromDIP(24));
    line->Add(row, proportion, wxALIGN_CENTER_VERTICAL);
    left->Add(line, 0, wxEXPAND | wxTOP, 4);
  };
  left->Add(m_pUseRecorded, 0, wxTOP | wxLEFT, 8);
  indented(Labelled(this, "&Bell Sound", m_pBellSet, 1), 1);
  left->Add(m_pUseMidi, 0, wxTOP | wxLEFT, 8);
  auto* numbers = new wxBoxSizer(wxHORIZONTAL);
  numbers->Add(Labelled(this, "MIDI &channel:", m_pChannel, 0), 0, wxRIGHT, 12);
  numbers->Add(Labelled(this, "MIDI &patch", m_pPatch, 0), 0);
  indented(numbers, 0);
  indented(Labelled(this, "MIDI &output device", m_pMidiDevice, 1), 1);

  // How the bells and prompts sound.
  auto* muffled = new wxStaticBoxSizer(wxVERTICAL, this, "Muffled Bells");
  // The check boxes are children of the static box that wxStaticBoxSizer draws around them.
  m_pMuffledHand = new wxCheckBox(muffled->GetStaticBox(), wxID_ANY, "&Handstroke");
  m_pMuffledBack = new wxCheckBox(muffled->GetStaticBox(), wxID_ANY, "Bac&kstroke");
  muffled->Add(m_pMuffledHand, 0, wxALL, 3);
  muffled->Add(m_pMuffledBack, 0, wxALL, 3);
  auto* balance = new wxStaticBoxSizer(wxVERTICAL, this, "Sound Balance");
  m_pReduceBells = new wxCheckBox(balance->GetStaticBox(), wxID_ANY,
                                  "&Reduce bell volume relative to prompts");
  m_pReduceProgram = new wxCheckBox(balance->GetStaticBox(), wxID_ANY,
                                    "Reduce &Vesk bells relative to manual bells");
  balance->Add(m_pReduceBells, 0, wxALL, 3);
  balance->Add(m_pReduceProgram, 0, wxALL, 3);
  auto* prompts = new wxStaticBoxSizer(wxVERTICAL, this, "Voice Prompts");
  m_pPromptGo = new wxCheckBox(prompts->GetStaticBox(), wxID_ANY, "&Go/Rounds/Stand/etc");
  m_pPromptCalls = new wxCheckBox(prompts->GetStaticBox(), wxID_ANY, "Ca&lls");
  m_pPromptMethods = new wxCheckBox(prompts->GetStaticBox(), wxID_ANY, "Metho&d Changes");
  prompts->Add(m_pPromptGo, 0, wxALL, 3);
  prompts->Add(m_pPromptCalls, 0, wxALL, 3);
  prompts->Add(m_pPromptMethods, 0, wxALL, 3);
  // Mono and blend stand below the three boxes, outside any box.
  m_pMono = new wxCheckBox(this, wxID_ANY, "&Use Mono Sound");
  m_pBlend = new wxCheckBox(this, wxID_ANY, "Always Blend Sounds in Soft&ware");
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(muffled, 0, wxEXPAND);
  right->Add(balance, 0, wxEXPAND | wxTOP, 6);
  right->Add(prompts, 0, wxEXPAND | wxTOP, 6);
  right->Add(m_pMono, 0, wxALL, 4);
  right->Add(m_pBlend, 0, wxALL, 4);

  // Both columns have proportion 1, so they share the dialog's width equally.
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(left, 1, wxEXPAND | wxRIGHT, 10);
  columns->Add(right, 1, wxEXPAND);
  // Only the OK and Apply buttons it returns are bound here.
  const OptionDialogButtons buttons = MakeOptionDialogButtons(this, true);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons.sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);

  // Choices are sent to the model as indexes. They match the model's lists because ShowModal
  // appends the items in list order.
  m_pBellSet->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    m_model.OnBellSetChosen(m_pBellSet->GetSelection());
  });
  m_pMidiDevice->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    m_model.OnMidiDeviceChosen(m_pMidiDevice->GetSelection());
  });
  m_pScale->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    m_model.OnScaleChosen(m_pScale->GetSelection());
  });
  // OK and Apply both go through Accept; only the apply flag differs.
  buttons.ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(false); });
  m_pApply = buttons.apply;
  m_pApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(true); });
}

int CSoundOptionsWindow::ShowModal() {
  // The model fills its lists and values first; everything below reads them.
  m_model.OnInitDialog();
  const CSoundOptionsDialog& m = m_model;
  m_pBells->Show(m.BellsSpin());
  m_pTenorNote->Show(m.TenorNoteSpin());
  // Each list is cleared before it is refilled, so showing the dialog again does not repeat items.
  m_pBellSet->Clear();
  for (const auto& set : m.m_bellSets) m_pBellSet->Append(FromCp1252(set.strDescription));
  // A negative selection from the model leaves the list with no item selected.
  if (m.BellSetSelection() >= 0) m_pBellSet->SetSelection(m.BellSetSelection());
  m_pMidiDevice->Clear();
  for (const auto& name : m.m_strMidiDevices) m_pMidiDevice->Append(FromCp1252(name));
  if (m.MidiDeviceSelection() >= 0) m_pMidiDevice->SetSelection(m.MidiDeviceSelection());
  m_pScale->Clear();
  for (const auto& name : m.m_strScaleNames) m_pScale->Append(FromCp1252(name));
  if (m.ScaleSelection() >= 0) m_pScale->SetSelection(m.ScaleSelection());
  (m.m_nOutput == 1 ? m_pUseMidi : m_pUseRecorded)->SetValue(true);
  // ChangeValue, unlike SetValue, sends no text-change event while the dialog is being filled.
  m_pChannel->ChangeValue(wxString::Format("%d", m.m_nMidiChannel));
  m_pPatch->ChangeValue(wxString::Format("%d", m.m_nMidiPatch));
  m_pMuffledHand->SetValue(m.m_bMuffledHandstroke);
  m_pMuffledBack->SetValue(m.m_bMuffledBackstroke);
  m_pReduceBells->SetValue(m.m_bReduceBellVolume);
  m_pReduceProgram->SetValue(m.m_bReduceProgramBells);
  m_pPromptGo->SetValue(m.m_bPromptGoRoundsStand);
  m_pPromptCalls->SetValue(m.m_bPromptCalls);
  m_pPromptMethods->SetValue(m.m_bPromptMethodChanges);
  m_pMono->SetValue(m.m_bMonoSound);
  m_pBlend->SetValue(m.m_bSoftwareBlend);
  // The lists may have grown since the last showing.
  GetSizer()->SetSizeHints(this);
  // The dialog opens with the cursor in the bell-count spin.
  m_pBells->Spin()->SetFocus();
  return wxDialog::ShowModal();
}

// OnOK gets the blend box, the output (1 for MIDI, 0 for the sound card) and the raw channel and
// patch text. On refusal it fills message and bad, and the dialog stays open.
void CSoundOptionsWindow::Accept(bool apply) {
  std::string message;
  int bad = 0;
  if (!m_model.OnOK(m_pBlend->GetValue(), m_pUseMidi->GetValue() ? 1 : 0,
                    ToCp1252(m_pChannel->GetValue()), ToCp1252(m_pPatch->GetValue()), &message,
                    &bad)) {
    ShowPrompt(message, PromptIcon::Warning, PromptButtons::Ok, kDefaultCaption, false);
    // bad 0 points at the channel and any other value at the patch; that field is focused with all
    // its text selected so it can be typed over.
    wxTextCtrl* box = bad == 0 ? m_pChannel : m_pPatch;
    box->SetFocus();
    box->SelectAll();
    return;
  }
  // These boxes are copied only after OnOK has accepted; the blend setting is not copied here
  // because it went to OnOK.
  CSoundOptionsDialog& m = m_model;
  m.m_bMuffledHandstroke = m_pMuffledHand->GetValue();
  m.m_bMuffledBackstroke = m_pMuffledBack->GetValue();
  m.m_bReduceBellVolume = m_pReduceBells->GetValue();
  m.m_bReduceProgramBells = m_pReduceProgram->GetValue();
  m.m_bPromptGoRoundsStand = m_pPromptGo->GetValue();
  m.m_bPromptCalls = m_pPromptCalls->GetValue();
  m.m_bPromptMethodChanges = m_pPromptMethods->GetValue();
  m.m_bMonoSound = m_pMono->GetValue();
  // Apply and OK both end with wxID_OK; m_bApply is the only way the caller can tell them apart.
  m.m_bApply = apply;
  EndModal(wxID_OK);
}
