/*
 * CMethodFieldsForm builds the field panel both dialogs share. Show writes a MethodFields into its
 * controls; Take reads them back, checking each number and then the whole set, and writes the
 * caller's struct only if all checks pass. CAddMethodDialog gives its model a callback for Take,
 * so the model decides when fields are read. Each button goes to the model, then ShowModel redraws
 * the fields and status, or ShowStatus only the status. CEditMethodDialog shows the fields once,
 * and OK takes them into the model before the model's own OnOK.
 */
#include "methods/ui/method_dialog.h"

#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

#include "options/options_file_dialogs.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/ui/wx_file_dialog_choice.h"
#include "platform/ui/wx_file_names.h"
#include "platform/ui/wx_user_prompts.h"
#include "platform/user_prompts.h"

namespace {

// Row order of the call grid. Index i matches the calls, every and start arrays in Show and Take:
// bob, single, X, Y.
constexpr const char* kCallLabels[4] = {"&Bob", "&Single", "Call &X", "Call &Y"};

// A digits-only validator and a 4-character limit, so typed values run from 0 to 9999.
wxTextCtrl* NumberEdit(wxWindow* parent) {
  auto* edit = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                              parent->ConvertDialogToPixels(wxSize(24, -1)), wxTE_CENTRE,
                              wxTextValidator(wxFILTER_DIGITS));
  edit->SetMaxLength(4);
  return edit;
}

// Text that ToLong cannot read, such as "" or "12a", fails, and so does anything above 9999, such
// as "10000". The warning is shown, focus moves to that field and value is left unchanged.
bool TakeNumber(wxTextCtrl* edit, int& value) {
  long n = 0;
  if (!edit->GetValue().ToLong(&n) || n > 9999) {
    ShowPrompt("Please enter an integer.", PromptIcon::Warning);
    edit->SetFocus();
    return false;
  }
  value = static_cast<int>(n);
  return true;
}

// The dialog opens in the MethodNames folder under the install directory. The initial name is the
// field's text only when startWithField is set and the field is not empty; otherwise it is
// "*.wav".
void BrowseVoice(wxWindow* parent, wxTextCtrl* field, bool startWithField) {
  const std::string folder = NativePath("MethodNames", g_strInstallDir);
  wxString initial = "*.wav";
  if (startWithField && !field->GetValue().empty()) initial = field->GetValue();
  // The voice files are listed whatever the case of their extension.
  wxFileDialog dialog(parent, "Open", FromFileName(JoinPath(g_strInstallDir, folder)), initial,
                      "Sound files (*.wav)|" + CaseBlindPattern("*.wav") + "|All files|*",
                      wxFD_OPEN);
  // A cancelled file dialog leaves the field unchanged.
  if (dialog.ShowModal() != wxID_OK) return;
  field->SetValue(FromFileName(VoiceFileFieldText(ChosenPath(dialog), g_strInstallDir)));
}

}  // namespace

wxSizer* CMethodFieldsForm::Create(wxDialog* d) {
  // Four columns: call label, notation, every and start. The notation column stretches with the
  // dialog.
  auto* grid = new wxFlexGridSizer(4, wxSize(6, 4));
  grid->AddGrowableCol(1);
  auto label = [&](const char* text) {
    return new wxStaticText(d, wxID_ANY, wxString::FromUTF8(text));
  };
  auto* all = new wxBoxSizer(wxVERTICAL);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(label("&Method name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pName = new wxTextCtrl(d, wxID_ANY);
  nameRow->Add(m_pName, 1, wxALIGN_CENTER_VERTICAL);
  all->Add(nameRow, 0, wxEXPAND | wxBOTTOM, 6);

  auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
  sizeRow->Add(label("S&hort Name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pShortName = new wxTextCtrl(d, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                d->ConvertDialogToPixels(wxSize(30, -1)));
  // The short name is capped at kMaxShortName characters.
  m_pShortName->SetMaxLength(kMaxShortName);
  sizeRow->Add(m_pShortName, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 18);
  sizeRow->Add(label("N&umber of Bells"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pBells = NumberEdit(d);
  // Tightens NumberEdit's 4-character limit to 2 digits for the number of bells.
  m_pBells->SetMaxLength(2);
  sizeRow->Add(m_pBells, 0, wxALIGN_CENTER_VERTICAL);
  all->Add(sizeRow, 0, wxBOTTOM, 6);

  auto* notationRow = new wxBoxSizer(wxHORIZONTAL);
  notationRow->Add(label("&Notation"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pNotation = new wxTextCtrl(d, wxID_ANY, wxEmptyString, wxDefaultPosition,
                               d->ConvertDialogToPixels(wxSize(220, -1)));
  notationRow->Add(m_pNotation, 1, wxALIGN_CENTER_VERTICAL);
  all->Add(notationRow, 0, wxEXPAND | wxBOTTOM, 8);

  // An empty cell over the call labels starts the header row.
  grid->AddSpacer(0);
  grid->Add(label("Notation"), 0, wxALIGN_BOTTOM);
  grid->Add(label("every"), 0, wxALIGN_BOTTOM | wxALIGN_CENTER_HORIZONTAL);
  grid->Add(label("rows starting at row"), 0, wxALIGN_BOTTOM);
  for (int i = 0; i < 4; ++i) {
    grid->Add(label(kCallLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
    m_pCall[i] = new wxTextCtrl(d, wxID_ANY);
    m_pCall[i]->SetMaxLength(kMaxCallNotation);
    grid->Add(m_pCall[i], 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    m_pEvery[i] = NumberEdit(d);
    grid->Add(m_pEvery[i], 0, wxALIGN_CENTER_VERTICAL);
    m_pStart[i] = NumberEdit(d);
    grid->Add(m_pStart[i], 0, wxALIGN_CENTER_VERTICAL);
  }
  all->Add(grid, 0, wxEXPAND | wxBOTTOM, 8);

  auto* voiceRow = new wxBoxSizer(wxHORIZONTAL);
  voiceRow->Add(label("&Voice file"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pVoiceFile = new wxTextCtrl(d, wxID_ANY);
  voiceRow->Add(m_pVoiceFile, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_pBrowse = new wxButton(d, wxID_ANY, "B&rowse");
  voiceRow->Add(m_pBrowse, 0, wxALIGN_CENTER_VERTICAL);
  all->Add(voiceRow, 0, wxEXPAND | wxBOTTOM, 6);

  // wxALIGN_RIGHT places the box to the right of its label.
  m_pDefault = new wxCheckBox(d, wxID_ANY, "&Default Method", wxDefaultPosition, wxDefaultSize,
                              wxALIGN_RIGHT);
  all->Add(m_pDefault, 0);
  return all;
}

// ChangeValue fills the controls without sending text events. The call style has no control, so it
// is kept here for Take to write back unchanged.
void CMethodFieldsForm::Show(const MethodFields& f) {
  m_pName->ChangeValue(FromCp1252(f.strName));
  m_pShortName->ChangeValue(FromCp1252(f.strShortName));
  m_pBells->ChangeValue(wxString::Format("%d", f.nBells));
  m_pNotation->ChangeValue(FromCp1252(f.strNotation));
  const std::string* calls[4] = {&f.strBob, &f.strSingle, &f.strCallX, &f.strCallY};
  const int every[4] = {f.nBobEvery, f.nSingleEvery, f.nCallXEvery, f.nCallYEvery};
  const int start[4] = {f.nBobStart, f.nSingleStart, f.nCallXStart, f.nCallYStart};
  for (int i = 0; i < 4; ++i) {
    m_pCall[i]->ChangeValue(FromCp1252(*calls[i]));
    m_pEvery[i]->ChangeValue(wxString::Format("%d", every[i]));
    m_pStart[i]->ChangeValue(wxString::Format("%d", start[i]));
  }
  m_pVoiceFile->ChangeValue(FromFileName(f.strVoiceFile));
  m_pDefault->SetValue(f.bDefaultMethod);
  m_nCallStyle = f.nCallStyle;
}

// Fills a temporary, so f is untouched on any failure. Checks stop at the first bad number, in the
// order bells, then each call's every and start.
bool CMethodFieldsForm::Take(MethodFields& f) {
  MethodFields t;
  t.strName = ToCp1252(m_pName->GetValue());
  t.strShortName = ToCp1252(m_pShortName->GetValue());
  if (!TakeNumber(m_pBells, t.nBells)) return false;
  t.strNotation = ToCp1252(m_pNotation->GetValue());
  std::string* calls[4] = {&t.strBob, &t.strSingle, &t.strCallX, &t.strCallY};
  int* every[4] = {&t.nBobEvery, &t.nSingleEvery, &t.nCallXEvery, &t.nCallYEvery};
  int* start[4] = {&t.nBobStart, &t.nSingleStart, &t.nCallXStart, &t.nCallYStart};
  for (int i = 0; i < 4; ++i) {
    *calls[i] = ToCp1252(m_pCall[i]->GetValue());
    if (!TakeNumber(m_pEvery[i], *every[i]) || !TakeNumber(m_pStart[i], *start[i])) return false;
  }
  t.strVoiceFile = ToFileName(m_pVoiceFile->GetValue());
  t.bDefaultMethod = m_pDefault->GetValue();
  t.nCallStyle = m_nCallStyle;
  // After the numbers, CheckMethodFields must accept the whole set.
  if (!CheckMethodFields(t)) return false;
  f = t;
  return true;
}

// Empty until the library side sets it; while empty, the Library button is disabled and OnLibrary
// does nothing.
std::function<bool(CAddMethodDialog&)> CAddMethodDialog::s_getFromLibrary;

CAddMethodDialog::CAddMethodDialog(wxWindow* parent, CMethComp& methComp, int bells)
    : wxDialog(parent, wxID_ANY, "Add Method"), m_model(&methComp, bells) {
  m_pStatus = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE);
  wxSizer* fields = m_form.Create(this);
  // The model reads the fields through this whenever it needs them, so a bad number stops the
  // model's action with the form's own message.
  m_model.m_takeFields = [this](MethodFields& f) { return m_form.Take(f); };
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  m_pLibrary = new wxButton(this, wxID_ANY, "&Get from\nmicroSIRIL\nLibrary...");
  auto* clear = new wxButton(this, wxID_ANY, "&Clear");
  m_pAdd = new wxButton(this, wxID_ANY, "&Add");
  m_pAddFinish = new wxButton(this, wxID_OK, "Add/&Finish");
  auto* finish = new wxButton(this, wxID_CANCEL, "Finish");
  for (wxButton* b : {m_pLibrary, clear, m_pAdd, m_pAddFinish, finish})
    buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 5);
  m_pLibrary->Enable(static_cast<bool>(s_getFromLibrary));
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(fields, 1, wxEXPAND | wxRIGHT, 12);
  body->Add(buttons, 0);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(m_pStatus, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  all->Add(body, 1, wxEXPAND | wxALL, 10);
  SetSizerAndFit(all);
  m_pLibrary->Bind(wxEVT_BUTTON, &CAddMethodDialog::OnLibrary, this);
  clear->Bind(wxEVT_BUTTON, &CAddMethodDialog::OnClear, this);
  m_pAdd->Bind(wxEVT_BUTTON, &CAddMethodDialog::OnAdd, this);
  // Bound by id and not skipped, so wxDialog's default OK and Cancel handling never ends the
  // dialog; the model's answers decide.
  Bind(wxEVT_BUTTON, &CAddMethodDialog::OnAddFinish, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CAddMethodDialog::OnFinish, this, wxID_CANCEL);
  // Escape and the close box press Finish (the dialog's Cancel).
  m_form.m_pBrowse->Bind(wxEVT_BUTTON,
                         [this](wxCommandEvent&) { BrowseVoice(this, m_form.m_pVoiceFile, false); });
  // Shows the model's starting fields and status and sets the default button.
  ShowModel();
  m_form.m_pName->SetFocus();
}

void CAddMethodDialog::ShowModel() {
  m_form.Show(m_model.m_fields);
  ShowStatus();
}

void CAddMethodDialog::ShowStatus() {
  m_pStatus->SetLabel(FromCp1252(m_model.m_strStatus));
  ShowDefaultButton();
}

void CAddMethodDialog::ShowDefaultButton() {
  using B = CAddMethodModel::DefaultButton;
  // Maps the model's choice of button onto a real one. A disabled choice falls back to Add/Finish;
  // for example, GetFromLibrary with no library callback makes Add/Finish the default.
  wxButton* button = m_model.m_defaultButton == B::Add              ? m_pAdd
                     : m_model.m_defaultButton == B::GetFromLibrary ? m_pLibrary
                                                                    : m_pAddFinish;
  if (!button->IsEnabled()) button = m_pAddFinish;
  button->SetDefault();
}

void CAddMethodDialog::OnAdd(wxCommandEvent&) {
  // On success the form shows the model's fields, and focus moves to Library if it is enabled,
  // else to Add.
  if (!m_model.AddMethod()) return;
  ShowModel();
  (m_pLibrary->IsEnabled() ? m_pLibrary : m_pAdd)->SetFocus();
}

void CAddMethodDialog::OnAddFinish(wxCommandEvent&) {
  // Closes only when the model accepts; otherwise the dialog stays open with the fields as typed.
  if (m_model.OnAddFinish()) EndModal(wxID_OK);
}

// Finish, Clear and Get from Library ask the save question before anything else: only its Yes
// takes the fields (to add them), so a field left wrong never stands in the question's way.
void CAddMethodDialog::OnFinish(wxCommandEvent&) {
  bool ok = false;
  // The model reports whether to close and sets ok. When it says stay, only the status is
  // refreshed, so the typed fields survive.
  if (!m_model.OnFinish(&ok)) {
    ShowStatus();
    return;
  }
  EndModal(ok ? wxID_OK : wxID_CANCEL);
}

void CAddMethodDialog::OnClear(wxCommandEvent&) {
  // Cancelled (or a Yes that could not add), the fields stay as the user left them.
  if (m_model.OnClear())
    ShowModel();
  else
    ShowStatus();
}

void CAddMethodDialog::OnLibrary(wxCommandEvent&) {
  if (!s_getFromLibrary) return;
  // A picker that did not fill the model refreshes only the status.
  if (!s_getFromLibrary(*this)) {
    ShowStatus();
    return;
  }
  ShowModel();
  // After a library fill, focus goes to Add so the method can be added straight away.
  m_pAdd->SetFocus();
}

CEditMethodDialog::CEditMethodDialog(wxWindow* parent, CMethComp& methComp, int methodIndex)
    : wxDialog(parent, wxID_ANY, "Edit Method"), m_model(&methComp, methodIndex) {
  wxSizer* fields = m_form.Create(this);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(this, wxID_OK);
  ok->SetDefault();
  buttons->Add(ok, 0, wxEXPAND | wxBOTTOM, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL), 0, wxEXPAND);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(fields, 1, wxEXPAND | wxRIGHT, 12);
  body->Add(buttons, 0);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(body, 1, wxEXPAND | wxALL, 10);
  SetSizerAndFit(all);
  Bind(wxEVT_BUTTON, &CEditMethodDialog::OnOK, this, wxID_OK);
  m_form.m_pBrowse->Bind(wxEVT_BUTTON,
                         [this](wxCommandEvent&) { BrowseVoice(this, m_form.m_pVoiceFile, true); });
  m_form.Show(m_model.m_fields);
}

void CEditMethodDialog::OnOK(wxCommandEvent&) {
  // Take writes straight into the model's fields and short-circuits, so the model's OnOK runs only
  // after every field has been read.
  if (m_form.Take(m_model.m_fields) && m_model.OnOK()) EndModal(wxID_OK);
}
