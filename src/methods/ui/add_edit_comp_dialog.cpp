/*
 * Builds the Add/Edit Composition dialog and relays between its controls and m_model. Typing goes
 * through OnTextChange to the model with the whole text and insertion point, then ShowText
 * rewrites the edit from the model's Display() and puts the caret at Caret(), so the model's
 * version of the text is always what stays on screen. Double clicks on a method, cut, copy and
 * paste (routed by CEditTracker) and the spin button follow the same path: model first, then
 * redisplay. OK hands the name and chosen type to the model and closes only if it accepts them.
 */
#include "methods/ui/add_edit_comp_dialog.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "methods/meth_comp.h"
#include "methods/ui/comp_dialog_help.h"
#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"

namespace {

// Fixed-pitch font at the system's normal point size, so the characters of the composition text
// line up in columns.
wxFont CompositionFont() {
  return wxFont(wxFontInfo(wxNORMAL_FONT->GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
}

}  // namespace

// The title follows comp being null or not. The window id is the template number, which the help
// side reads while adding.
CAddEditCompDialog::CAddEditCompDialog(wxWindow* parent, CMethComp& methComp, const CComp* comp)
    : wxDialog(parent, kAddEditCompTemplate, comp ? "Edit Composition" : "Add Composition",
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(&methComp) {
  // Start must run before anything reads the model: the type buttons (38), the spin value (85) and
  // ShowText (98) all depend on it. When adding, an empty CComp is passed.
  m_model.Start(comp == nullptr, comp ? *comp : CComp());
  // Binds the help handler only when editing, so F1 while adding keeps the dialog's own topic.
  BindCompositionHelp(*this, comp != nullptr);

  auto* typeBox = new wxStaticBoxSizer(wxVERTICAL, this, "Composition Type");
  const char* typeNames[3] = {"&Lead-end Composition", "&Call-place Composition",
                              "&Random Composition"};
  for (int i = 0; i < 3; ++i) {
    m_pType[i] = new wxRadioButton(typeBox->GetStaticBox(), wxID_ANY, wxString(typeNames[i]),
                                   wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    typeBox->Add(m_pType[i], 0, wxALL, 3);
  }
  // An out-of-range type falls back to the first button; for example m_nType of -1 or 3 selects
  // Lead-end. wxRB_GROUP on the first button makes the three buttons exclusive.
  m_pType[m_model.m_nType >= 0 && m_model.m_nType < 3 ? m_model.m_nType : 0]->SetValue(true);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(this, wxID_OK);
  ok->SetDefault();
  buttons->Add(ok, 0, wxEXPAND | wxBOTTOM, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL), 0, wxEXPAND);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, "&Name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_pName = new wxTextCtrl(this, wxID_ANY, FromCp1252(comp ? comp->m_strName : std::string()));
  nameRow->Add(m_pName, 1, wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* topLeft = new wxBoxSizer(wxVERTICAL);
  topLeft->Add(typeBox, 0, wxBOTTOM, 8);
  topLeft->Add(nameRow, 0, wxEXPAND);
  top->Add(topLeft, 1, wxEXPAND | wxRIGHT, 10);
  top->Add(buttons, 0);

  auto* methodsColumn = new wxBoxSizer(wxVERTICAL);
  methodsColumn->Add(new wxStaticText(this, wxID_ANY, "Methods"), 0, wxBOTTOM, 3);
  // wxLB_SORT orders the rows by name, so a row index does not match the position in m_Methods.
  // That is why each row carries its method id as client data.
  m_pMethods = new wxListBox(this, wxID_ANY, wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(100, 120)), 0, nullptr,
                             wxLB_SINGLE | wxLB_SORT);
  for (const CMethod& method : methComp.m_Methods)
    m_pMethods->Append(FromCp1252(method.m_strName),
                       reinterpret_cast<void*>(static_cast<intptr_t>(method.m_nMethodID)));
  methodsColumn->Add(m_pMethods, 1, wxEXPAND);

  auto* textColumn = new wxBoxSizer(wxVERTICAL);
  textColumn->Add(new wxStaticText(this, wxID_ANY, "&Composition"), 0, wxBOTTOM, 3);
  m_pText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(180, 120)),
                           wxTE_MULTILINE | wxTE_NOHIDESEL | wxVSCROLL);
  m_pText->SetFont(CompositionFont());
  textColumn->Add(m_pText, 1, wxEXPAND);
  auto* stopRow = new wxBoxSizer(wxHORIZONTAL);
  stopRow->Add(new wxStaticText(this, wxID_ANY, "&Stop at Rounds"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_pStopAtRounds = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(30, -1)),
                                   wxTE_READONLY | wxTE_CENTRE);
  stopRow->Add(m_pStopAtRounds, 0, wxALIGN_CENTER_VERTICAL);
  m_pSpin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxSP_VERTICAL | wxSP_ARROW_KEYS);
  // Allowed positions run from 0 to kMaxStopAtRounds; the read-only box beside the spin shows the
  // model's text for the count.
  m_pSpin->SetRange(0, kMaxStopAtRounds);
  m_pSpin->SetValue(m_model.StopAtRounds());
  stopRow->Add(m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
  textColumn->Add(stopRow, 0, wxTOP, 5);

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  middle->Add(methodsColumn, 2, wxEXPAND | wxRIGHT, 10);
  middle->Add(textColumn, 3, wxEXPAND);

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(top, 0, wxEXPAND | wxALL, 10);
  all->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(all);

  // Fills the edit and the count from the model before any handlers are bound.
  ShowText();
  ShowStopAtRounds();
  m_pTracker = std::make_unique<CEditTracker>(m_pText);
  // Cut, copy and paste events on the edit go to this dialog's methods instead of the control's
  // own, and dropped text and middle-button pastes are refused.
  m_pTracker->HandOnClipboard([this] { Cut(); }, [this] { Copy(); }, [this] { Paste(); });
  m_pText->Bind(wxEVT_TEXT, &CAddEditCompDialog::OnTextChange, this);
  // On losing focus, the model is told where the selection starts, which is the caret when nothing
  // is selected.
  m_pText->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    long from = 0, to = 0;
    m_pText->GetSelection(&from, &to);
    m_model.OnTextKillFocus(static_cast<int>(from));
    // Skip so the control still does its own focus-loss handling.
    event.Skip();
  });
  m_pMethods->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { InsertSelectedMethod(); });
  m_pSpin->Bind(wxEVT_SPIN, &CAddEditCompDialog::OnSpin, this);
  // Bound on the dialog and not skipped, so wxDialog's default OK handling does not end the
  // dialog; only OnOK decides.
  Bind(wxEVT_BUTTON, &CAddEditCompDialog::OnOK, this, wxID_OK);
  if (comp) {
    m_pText->SetFocus();
  } else {
    m_pName->SetFocus();
  }
}

// Rewrites the text only when it differs. The flag makes OnTextChange ignore any text event raised
// while the dialog itself updates the edit; without it, each update would feed back into the
// model.
void CAddEditCompDialog::ShowText() {
  const wxString shown = FromCp1252(m_model.Display());
  m_bSettingText = true;
  if (m_pText->GetValue() != shown) m_pText->ChangeValue(shown);
  // The caret comes from the model, not from where it was before, and ShowPosition scrolls so that
  // it stays visible.
  m_pText->SetInsertionPoint(m_model.Caret());
  m_pText->ShowPosition(m_model.Caret());
  m_bSettingText = false;
}

void CAddEditCompDialog::ShowStopAtRounds() {
  m_pStopAtRounds->ChangeValue(CAddEditCompModel::StopAtRoundsText(m_model.StopAtRounds()));
}

void CAddEditCompDialog::OnTextChange(wxCommandEvent&) {
  if (m_bSettingText) return;
  m_model.OnTextChange(ToCp1252(m_pText->GetValue()),
                       static_cast<int>(m_pText->GetInsertionPoint()));
  ShowText();
}

void CAddEditCompDialog::InsertSelectedMethod() {
  // With no row selected, nothing is inserted.
  const int row = m_pMethods->GetSelection();
  if (row == wxNOT_FOUND) return;
  const int methodID = static_cast<int>(reinterpret_cast<intptr_t>(m_pMethods->GetClientData(row)));
  long from = 0, to = 0;
  m_pText->GetSelection(&from, &to);
  // The method replaces the selection from..to. Focus and redisplay happen only when the model
  // reports that it inserted something.
  if (m_model.InsertMethod(methodID, static_cast<int>(from), static_cast<int>(to))) {
    m_pText->SetFocus();
    ShowText();
  }
}

// The text to copy comes from the model for the selection; an empty result leaves the clipboard
// untouched. Close is reached only after a successful Open.
void CAddEditCompDialog::Copy() {
  long from = 0, to = 0;
  m_pText->GetSelection(&from, &to);
  const std::string shown = m_model.CopySelection(static_cast<int>(from), static_cast<int>(to));
  if (shown.empty()) return;
  if (!wxTheClipboard->Open()) {
    ShowPrompt("Cannot open the Clipboard");
    return;
  }
  wxTheClipboard->Clear();
  // The clipboard takes ownership of the data object; a failure is only reported.
  if (!wxTheClipboard->SetData(new wxTextDataObject(FromCp1252(shown))))
    ShowPrompt("Unable to set external Clipboard data");
  wxTheClipboard->Close();
}

// Copies first, then reads the selection again. An empty selection (from == to) leaves the text as
// it was.
void CAddEditCompDialog::Cut() {
  Copy();
  long from = 0, to = 0;
  m_pText->GetSelection(&from, &to);
  if (from == to) return;
  m_model.CutSelection(static_cast<int>(from), static_cast<int>(to));
  ShowText();
}

// Passes only the selection bounds to the model, and redisplays only when PasteCopy reports a
// change.
void CAddEditCompDialog::Paste() {
  long from = 0, to = 0;
  m_pText->GetSelection(&from, &to);
  if (m_model.PasteCopy(static_cast<int>(from), static_cast<int>(to))) ShowText();
}

void CAddEditCompDialog::OnSpin(wxSpinEvent& event) {
  // The count shown comes back from the model's value, not from the spin position.
  m_model.SetStopAtRounds(event.GetPosition());
  ShowStopAtRounds();
}

// Index of the first checked type button, or 0 if none is checked.
int CAddEditCompDialog::SelectedType() const {
  for (int i = 0; i < 3; ++i)
    if (m_pType[i]->GetValue()) return i;
  return 0;
}

void CAddEditCompDialog::OnOK(wxCommandEvent&) {
  // If the model rejects the name or type, the dialog stays open.
  if (!m_model.OnOK(ToCp1252(m_pName->GetValue()), SelectedType())) return;
  EndModal(wxID_OK);
}
