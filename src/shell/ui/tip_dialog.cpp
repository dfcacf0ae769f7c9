/*
 * Builds the tip dialog's controls and layout over a CTipOfTheDay model and moves values between
 * them. ShowModal has the model pick a tip, then fills the box from m_strTip and the tick box from
 * m_bShowAtStartup. Next tip asks the model for another tip and shows it again. Close, Escape and
 * the title bar's close button all copy the tick box back into the model before ending with
 * wxID_OK.
 */
#include "shell/ui/tip_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/profile.h"
#include "platform/random15.h"
#include "platform/ui/wx_user_prompts.h"

namespace {

// The tip's lines are joined with CR LF; the text box wants bare line feeds.
wxString TipForBox(const std::string& tip) {
  // Every '\r' is dropped and then trailing line feeds are cut off, so "a\r\nb\r\n" becomes
  // "a\nb"; an empty tip gives an empty box.
  std::string text;
  text.reserve(tip.size());
  for (char c : tip)
    if (c != '\r') text += c;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return FromCp1252(text);
}

}  // namespace

CTipDialog::CTipDialog(wxWindow* parent, CTipOfTheDay& model)
    : wxDialog(parent, wxID_ANY, kTipDialogCaption), m_model(model) {
  auto* icon = new wxStaticBitmap(this, wxID_ANY,
                                  wxArtProvider::GetBitmap(wxART_TIP, wxART_MESSAGE_BOX));
  auto* heading = new wxStaticText(this, wxID_ANY, "Did you know ...");
  heading->SetFont(heading->GetFont().Bold());
  // The size is in dialog units, so the box grows with the dialog's font; SetSizerAndFit below
  // makes this minimum set most of the dialog's size.
  m_pTip = new wxTextCtrl(this, IDC_TIP_TEXT, wxEmptyString, wxDefaultPosition,
                          ConvertDialogToPixels(wxSize(200, 80)),
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  m_pShow = new wxCheckBox(this, IDC_TIP_SHOW_AT_STARTUP, "&Show tips at startup");
  auto* next = new wxButton(this, IDC_TIP_NEXT, "&Next tip ...");
  auto* close = new wxButton(this, wxID_OK, "&Close");
  close->SetDefault();

  auto* text = new wxBoxSizer(wxVERTICAL);
  text->Add(heading, 0, wxBOTTOM, 6);
  text->Add(m_pTip, 1, wxEXPAND);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(icon, 0, wxRIGHT, 12);
  body->Add(text, 1, wxEXPAND);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(m_pShow, 0, wxALIGN_CENTER_VERTICAL);
  bottom->AddStretchSpacer();
  bottom->Add(next, 0, wxRIGHT, 6);
  bottom->Add(close);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 12);
  top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);

  // Escape and the window's close button end it as Close does: it has nothing to cancel.
  SetEscapeId(wxID_OK);
  SetAffirmativeId(wxID_OK);
  Bind(wxEVT_BUTTON, &CTipDialog::OnNextTip, this, IDC_TIP_NEXT);
  // OnClose and OnCloseWindow both store the tick box before ending, so the choice is kept
  // whichever way the dialog is dismissed.
  Bind(wxEVT_BUTTON, &CTipDialog::OnClose, this, wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, &CTipDialog::OnCloseWindow, this);
  // F1 on the dialog has no page of its own: the request is answered and nothing opens.
  Bind(wxEVT_HELP, [](wxHelpEvent&) {});
}

void CTipDialog::ShowTip() { m_pTip->ChangeValue(TipForBox(m_model.m_strTip)); }

int CTipDialog::ShowModal() {
  // The model picks this opening's tip before anything is shown, and the tick box is set from the
  // model rather than kept from an earlier run.
  m_model.OnInitDialog();
  ShowTip();
  m_pShow->SetValue(m_model.m_bShowAtStartup);
  // Focus starts on Close, the default button, so Enter dismisses the dialog at once.
  FindWindow(wxID_OK)->SetFocus();
  return wxDialog::ShowModal();
}

void CTipDialog::OnNextTip(wxCommandEvent&) {
  m_model.OnNextTip();
  ShowTip();
}

void CTipDialog::OnClose(wxCommandEvent&) {
  m_model.m_bShowAtStartup = m_pShow->GetValue();
  EndModal(wxID_OK);
}

void CTipDialog::OnCloseWindow(wxCloseEvent&) {
  m_model.m_bShowAtStartup = m_pShow->GetValue();
  EndModal(wxID_OK);
}

bool RunTipOfTheDayDialog(wxWindow* parent) {
  // The model lives in this stack frame and outlives the dialog, which holds it by reference; its
  // m_bShowAtStartup is read after ShowModal returns.
  CTipOfTheDay model(GetProfile(), GetRandom15());
  CTipDialog dialog(parent, model);
  dialog.ShowModal();
  return model.m_bShowAtStartup;
}
