/*
 * Lays out the call-change composition dialog and keeps CAddEditCCCompModel in step with its
 * controls. Each handler that needs the text first copies the composition edit into
 * m_model.m_strText as CP-1252, then asks the model. The model's answers go back into the
 * read-only fields with ChangeValue, which raises no text event: rows, highlighted row, change
 * count and bell count. Two CEditTrackers report caret moves and right clicks. In the rows edit,
 * each row is m_nBells characters and a line end.
 */
#include "methods/ui/add_edit_cc_comp_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "methods/ui/comp_dialog_help.h"
#include "platform/bell_chars.h"
#include "platform/ui/wx_user_prompts.h"

namespace {

// A fixed-width font lines up the bells of each row in columns.
wxFont CompositionFont() {
  return wxFont(wxFontInfo(wxNORMAL_FONT->GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
}

// A read-only centred number with its up-down beside it.
wxSizer* NumberRow(wxWindow* parent, const char* label, wxTextCtrl** edit, wxSpinButton** spin,
                   int low, int high, int value) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  *edit = new wxTextCtrl(parent, wxID_ANY, wxString::Format("%d", value), wxDefaultPosition,
                         parent->ConvertDialogToPixels(wxSize(24, -1)), wxTE_READONLY | wxTE_CENTRE);
  row->Add(*edit, 0, wxALIGN_CENTER_VERTICAL);
  *spin = new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSP_VERTICAL | wxSP_ARROW_KEYS);
  (*spin)->SetRange(low, high);
  (*spin)->SetValue(value);
  row->Add(*spin, 0, wxALIGN_CENTER_VERTICAL);
  return row;
}

}  // namespace

CAddEditCCCompDialog::CAddEditCCCompDialog(wxWindow* parent, CMethComp& methComp,
                                           const CComp* comp, CallChangeMode mode)
    : wxDialog(parent, kAddEditCCCompTemplate, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(&methComp, mode) {
  // The model is started before any control is made, because the controls are filled from its
  // name, bells, pulls, text and random flag.
  m_model.Start(comp == nullptr, comp ? *comp : CComp());
  BindCompositionHelp(*this, comp != nullptr);
  SetTitle(m_model.Caption(comp ? "Edit Call Change Composition" : "Add Call Change Composition"));

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, "&Name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_pName = new wxTextCtrl(this, wxID_ANY, FromCp1252(m_model.m_strName));
  nameRow->Add(m_pName, 1, wxALIGN_CENTER_VERTICAL);

  auto* numbers = new wxBoxSizer(wxHORIZONTAL);
  numbers->Add(NumberRow(this, "&Bells", &m_pBells, &m_pBellsSpin, kMinBells, kMaxBells,
                         m_model.m_nBells), 0, wxRIGHT, 15);
  numbers->Add(NumberRow(this, "&Whole Pulls Between Changes", &m_pPulls, &m_pPullsSpin, 1,
                         kMaxCallChangePulls, m_model.m_nPulls));

  auto* fields = new wxBoxSizer(wxVERTICAL);
  fields->Add(nameRow, 0, wxEXPAND | wxBOTTOM, 8);
  fields->Add(numbers, 0);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(this, wxID_OK);
  ok->SetDefault();
  auto* cancel = new wxButton(this, wxID_CANCEL);
  buttons->Add(ok, 0, wxEXPAND | wxBOTTOM, 5);
  buttons->Add(cancel, 0, wxEXPAND);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(fields, 1, wxEXPAND | wxRIGHT, 10);
  top->Add(buttons, 0);

  auto* rowsColumn = new wxBoxSizer(wxVERTICAL);
  rowsColumn->Add(new wxStaticText(this, wxID_ANY, "Rows"), 0, wxBOTTOM, 3);
  m_pRows = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(110, 100)),
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_NOHIDESEL | wxVSCROLL);
  m_pRows->SetFont(CompositionFont());
  rowsColumn->Add(m_pRows, 1, wxEXPAND);

  auto* compColumn = new wxBoxSizer(wxVERTICAL);
  compColumn->Add(new wxStaticText(this, wxID_ANY, "&Composition"), 0, wxBOTTOM, 3);
  m_pComp = new wxTextCtrl(this, wxID_ANY, FromCp1252(m_model.m_strText), wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(150, 100)),
                           wxTE_MULTILINE | wxTE_NOHIDESEL | wxVSCROLL);
  m_pComp->SetFont(CompositionFont());
  compColumn->Add(m_pComp, 1, wxEXPAND);

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  middle->Add(rowsColumn, 1, wxEXPAND | wxRIGHT, 10);
  middle->Add(compColumn, 1, wxEXPAND);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  m_pRandom = new wxCheckBox(this, wxID_ANY, "&Random Composition", wxDefaultPosition,
                             wxDefaultSize, wxALIGN_RIGHT);
  m_pRandom->SetValue(m_model.m_bRandom);
  bottom->Add(m_pRandom, 0, wxALIGN_CENTER_VERTICAL);
  bottom->AddStretchSpacer();
  bottom->Add(new wxStaticText(this, wxID_ANY, "Number of C&hanges"), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_pChanges = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition,
                              ConvertDialogToPixels(wxSize(30, -1)), wxTE_READONLY | wxTE_RIGHT);
  bottom->Add(m_pChanges, 0, wxALIGN_CENTER_VERTICAL);

  // The keyboard goes through the fields first, the buttons last.
  ok->MoveAfterInTabOrder(m_pChanges);
  cancel->MoveAfterInTabOrder(ok);

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(top, 0, wxEXPAND | wxALL, 10);
  all->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  all->Add(bottom, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(all);

  // Both caret moves in the composition and text changes recompute the rows, so the highlight
  // follows the caret.
  m_pCompTracker = std::make_unique<CEditTracker>(m_pComp);
  m_pCompTracker->onCaret = [this] { UpdateRows(); };
  m_pRowsTracker = std::make_unique<CEditTracker>(m_pRows);
  m_pRowsTracker->onCaret = [this] { OnRowsCaretMoved(); };
  m_pRowsTracker->onRightClickLine = [this](int line) { OnRowsRightClick(line); };
  m_pComp->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateRows(); });
  m_pBellsSpin->Bind(wxEVT_SPIN, &CAddEditCCCompDialog::OnBellsSpin, this);
  m_pPullsSpin->Bind(wxEVT_SPIN, &CAddEditCCCompDialog::OnPullsSpin, this);
  m_pRandom->Bind(wxEVT_CHECKBOX, &CAddEditCCCompDialog::OnRandom, this);
  Bind(wxEVT_BUTTON, &CAddEditCCCompDialog::OnOK, this, wxID_OK);

  // When editing, the caret is placed before the first UpdateRows. That call takes the selection
  // end as the caret and so highlights that caret's row.
  if (comp) {
    m_pComp->SetInsertionPoint(m_model.m_nInitialCaret);
    m_pComp->ShowPosition(m_model.m_nInitialCaret);
  }
  UpdateRows();
  // A random composition opens with its text locked, the same as OnRandom does.
  m_pComp->SetEditable(!m_model.m_bRandom);
  if (comp)
    m_pComp->SetFocus();
  else
    m_pName->SetFocus();
}

void CAddEditCCCompDialog::UpdateRows() {
  m_model.m_strText = ToCp1252(m_pComp->GetValue());
  long from = 0, to = 0;
  m_pComp->GetSelection(&from, &to);
  // On a false answer the rows and count stay as they were, and focus goes back to the
  // composition.
  if (!m_model.UpdateRows(static_cast<int>(to))) {
    m_pComp->SetFocus();
    return;
  }
  wxString rows;
  for (std::size_t i = 0; i < m_model.m_rows.size(); ++i) {
    if (i > 0) rows += "\n";
    rows += m_model.m_rows[i];
  }
  if (m_pRows->GetValue() != rows) m_pRows->ChangeValue(rows);
  HighlightRow(m_model.m_nHighlightRow);
  m_pChanges->ChangeValue(wxString::Format("%d", m_model.m_nChanges));
}

void CAddEditCCCompDialog::HighlightRow(int row) {
  if (row < 0) return;
  // Row r starts at r * (n + 1). Example with 6 bells: row 3 selects 21..27, and since five rows
  // are kept above it, row 0 is the top. For row 10, row 5 (position 35) is the top.
  const long lineLength = m_model.m_nBells + 1;
  m_pRows->SetSelection(row * lineLength, row * lineLength + m_model.m_nBells);
  m_model.m_nHighlightRow = row;
  ScrollRowsToTop(std::max(row - 5, 0) * lineLength);
}

void CAddEditCCCompDialog::ScrollRowsToTop(long pos) {
  // Bringing a row into view scrolls only as far as it needs; the rows edit is scrolled to
  // the pixel instead, once the toolkit has laid out its new text (the end of the text
  // stays at the bottom at most).
  wxWeakRef<wxTextCtrl> rows(m_pRows);
  // Through the weak reference, the deferred call does nothing when the edit is gone by then. A
  // position past the text's end is skipped.
  CallAfter([rows, pos] {
    if (!rows || pos > rows->GetLastPosition()) return;
    // The scroll position is the pixel distance from the first line down to the line of pos.
    rows->SetScrollPos(wxVERTICAL, rows->PositionToCoords(pos).y - rows->PositionToCoords(0).y);
  });
}

void CAddEditCCCompDialog::OnRowsCaretMoved() {
  const long lineLength = m_model.m_nBells + 1;
  const long pos = m_pRows->GetInsertionPoint();
  // The rows caret is split into row and column: with 6 bells, position 16 is row 2, column 2.
  const CAddEditCCCompModel::RowsAction action =
      m_model.OnRowsCaret(static_cast<int>(pos / lineLength), static_cast<int>(pos % lineLength));
  if (action.kind == CAddEditCCCompModel::RowsAction::kMoveCaret) {
    m_pComp->SetInsertionPoint(action.caret);
    m_pComp->ShowPosition(action.caret);
    m_pComp->SetFocus();
    // The model's highlighted row is selected again, because the caret move in the rows edit
    // replaced that selection.
    HighlightRow(m_model.m_nHighlightRow);
  } else if (action.kind == CAddEditCCCompModel::RowsAction::kReplaceSelection) {
    // A locked (random) composition takes no text from the rows.
    if (!m_pComp->IsEditable()) return;
    long from = 0, to = 0;
    m_pComp->GetSelection(&from, &to);
    m_pComp->Replace(from, to, action.text);
  }
}

void CAddEditCCCompDialog::OnRowsRightClick(int line) {
  int from = 0, to = 0;
  // A right click does nothing on a locked composition, or when the model gives no range.
  // Otherwise the range is selected, scrolled into view and deleted.
  if (!m_pComp->IsEditable() || !m_model.OnRowsRightClick(line, &from, &to)) return;
  m_pComp->SetSelection(from, to);
  m_pComp->ShowPosition(from);
  m_pComp->Replace(from, to, wxEmptyString);
}

void CAddEditCCCompDialog::OnBellsSpin(wxSpinEvent& event) {
  // The text is copied in first so SetBells sees the current composition. When the model refuses,
  // the spin goes back to the model's count. UpdateRows then rebuilds the rows with the new line
  // length.
  m_model.m_strText = ToCp1252(m_pComp->GetValue());
  if (!m_model.SetBells(event.GetPosition())) m_pBellsSpin->SetValue(m_model.m_nBells);
  m_pBells->ChangeValue(wxString::Format("%d", m_model.m_nBells));
  UpdateRows();
}

void CAddEditCCCompDialog::OnPullsSpin(wxSpinEvent& event) {
  // A change of pulls needs no new rows; only the model and the number shown change.
  m_model.m_nPulls = event.GetPosition();
  m_pPulls->ChangeValue(wxString::Format("%d", m_model.m_nPulls));
}

void CAddEditCCCompDialog::OnRandom(wxCommandEvent&) {
  // Only the edit is locked here; the model gets the flag in OnOK.
  m_pComp->SetEditable(!m_pRandom->GetValue());
}

void CAddEditCCCompDialog::OnOK(wxCommandEvent&) {
  m_model.m_strText = ToCp1252(m_pComp->GetValue());
  // The event is not skipped, so the dialog closes only through EndModal once the model accepts.
  // If the model refuses, the dialog stays open.
  if (!m_model.OnOK(ToCp1252(m_pName->GetValue()), m_pRandom->GetValue())) return;
  EndModal(wxID_OK);
}
