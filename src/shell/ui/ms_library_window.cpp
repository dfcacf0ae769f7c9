/*
 * Implements getting a method from a microSIRIL library for the Add Method dialog. GetFromLibrary,
 * installed as CAddMethodDialog's static hook, picks a library file, reads its lines, checks the
 * bell count taken from the file's name, then runs CGetMSLineDialog to pick one line and fills the
 * Add Method model from it. CGetMSLineDialog hands each edit to CGetMSLineModel for completion and
 * can open CMSBrowser, which lists every line in a CTextScrollWndWindow. The browser ends either
 * from its buttons or when the scroll window posts a selection to its Notify target. Results are
 * read from the dialogs' public fields after ShowModal returns.
 */
#include "shell/ui/ms_library_window.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "methods/ui/method_dialog.h"
#include "platform/bell_chars.h"
#include "platform/paths.h"
#include "platform/ui/wx_file_dialog_choice.h"
#include "platform/ui/wx_file_names.h"
#include "platform/ui/wx_user_prompts.h"
#include "platform/ui_poster.h"
#include "platform/user_prompts.h"
#include "shell/select_dialog.h"
#include "shell/ui/select_dialog_window.h"
#include "shell/ui/text_scroll_wnd_window.h"

namespace {

// Kept across calls in the process so the next pick starts near the last one; -1 until a row has
// been chosen.
int g_nLastLibraryChoice = -1;  // the row of the index chosen last, for the run

// The path of the library to read (a file of the index in MsLib), empty when none.
std::string ChooseLibraryFile(wxWindow* parent) {
  // Without a readable index, the file dialog opens in the MsLib folder under the current
  // directory.
  const std::optional<LibraryIndex> index = ReadLibraryIndex(NativePath("ms.mu"));
  if (!index) {
    wxFileDialog dialog(parent, "Select a microSIRIL library file",
                        wxGetCwd() + "/" + FromFileName(NativePath("MsLib")), wxEmptyString,
                        wxFileSelectorDefaultWildcardStr, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancel gives an empty path, which the caller treats as no file.
    return dialog.ShowModal() == wxID_OK ? ChosenPath(dialog) : std::string();
  }
  CSelectDialog model;
  for (const std::string& description : index->descriptions) model.AddItem(description);
  const int rows = static_cast<int>(index->descriptions.size());
  // DefaultLibraryRow picks the starting row from the row count and the last choice.
  model.SetSelection(DefaultLibraryRow(rows, g_nLastLibraryChoice));
  CSelectDialogWindow dialog(parent, model);
  if (dialog.ShowModal() != wxID_OK) return {};
  const int row = model.m_nSelection;
  // An out-of-range row or one with no file name gives no file and leaves the last choice
  // unchanged.
  if (row < 0 || row >= rows || index->files[static_cast<std::size_t>(row)].empty()) return {};
  g_nLastLibraryChoice = row;
  // The index names files inside MsLib only: a name that leads elsewhere is no file. Its
  // names are stored ones, looked up as such; a file chosen in the dialog is used as it is.
  const std::optional<std::string> file =
      ResolveUnder("MsLib", index->files[static_cast<std::size_t>(row)]);
  return file ? *file : std::string();
}

// True when the fields were filled from a library line.
bool GetFromLibrary(CAddMethodDialog& dialog) {
  CAddMethodModel& model = dialog.Model();
  // When AskSaveLibraryMethod returns false the picker stops before any dialog is shown.
  if (!model.AskSaveLibraryMethod()) return false;
  model.m_strStatus.clear();
  const std::string path = ChooseLibraryFile(&dialog);
  if (path.empty()) return false;
  const std::optional<std::vector<std::string>> lines = ReadLibraryLines(path);
  if (!lines) {
    ShowPrompt("Error: can't open that file!", PromptIcon::Error, PromptButtons::Ok,
               kDefaultCaption, false);
    return false;
  }
  const LibraryFileKind kind = KindOfLibraryFile(path);
  // The bell count comes from the file's name, and a count outside kMinBells to kMaxBells stops
  // here before any name is asked for.
  if (kind.bells < kMinBells || kind.bells > kMaxBells) {
    ShowPrompt("Error: illegal number of bells in filename", PromptIcon::Error,
               PromptButtons::Ok, kDefaultCaption, false);
    return false;
  }
  CGetMSLineDialog names(&dialog, *lines);
  // Cancel or an empty chosen line leaves the Add Method fields untouched.
  if (names.ShowModal() != wxID_OK || names.Model().m_strLine.empty()) return false;
  // The name given is the chosen name followed by the class and stage words from the file's kind.
  model.FillFromLibraryMethod(names.Model().m_strLine,
                              names.Model().m_strName + kind.classWord + kind.stageWord,
                              kind.bells, kind.defaultCalls);
  return true;
}

}  // namespace

// Assigns the static hook once; every Add Method dialog then uses GetFromLibrary.
void InstallLibraryPicker() { CAddMethodDialog::s_getFromLibrary = GetFromLibrary; }

class CMSBrowser::Notify : public MessageTarget {
 public:
  explicit Notify(CMSBrowser& browser) : m_browser(browser) {}
  // The message carries the chosen line in lParam (-1 when none was selected).
  void OnPostedMessage(uint32_t msg, uintptr_t, intptr_t lParam) override {
    // Other messages are ignored, and so is a selection arriving when the browser is not running
    // modally, so EndModal is called only inside its loop.
    if (msg != WM_TEXTSCROLL_SELECT || !m_browser.IsModal()) return;
    // lParam -1 leaves m_nResult -1, which OnBrowse treats as nothing chosen.
    m_browser.m_nResult = static_cast<int>(lParam);
    m_browser.EndModal(wxID_OK);
  }

 private:
  CMSBrowser& m_browser;
};

CMSBrowser::CMSBrowser(wxWindow* parent, const std::vector<std::string>& lines)
    : wxDialog(parent, wxID_ANY, "microSIRIL Browser", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_lines(lines),
      m_nCount(static_cast<int>(lines.size())),
      m_pNotify(new Notify(*this)) {
  m_pScroll = new CTextScrollWndWindow(this, 997);
  m_pScroll->SetName("Select a Method");
  m_pScroll->SetMinSize(ConvertDialogToPixels(wxSize(366, 185)));
  CTextScrollWnd& logic = m_pScroll->Logic();
  // The scroll logic reads the lines through pointers to these two members rather than keeping its
  // own copy.
  logic.SetLineSource(&m_lines, &m_nCount);
  // Selection messages posted by the scroll window arrive at Notify::OnPostedMessage.
  logic.SetNotifyWindow(m_pNotify->GetHandle());
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_CANCEL), 0);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK);
  buttons->Add(ok, 0);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(m_pScroll, 1, wxEXPAND);
  all->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(all);
  logic.Reset();
  // The list opens at its top: the current line, drawn at the bottom, is the last of the
  // first page (a list shorter than the window sits at its bottom).
  logic.SetCurrentLine(std::min(m_nCount - 1, logic.GetLinesPerPage() - 1), true);
  m_pScroll->SetFocus();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // OK takes whatever line the scroll window has selected, which may be -1.
    m_nResult = m_pScroll->Logic().GetSelected();
    EndModal(wxID_OK);
  }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_nResult = -1;
    EndModal(wxID_CANCEL);
  }, wxID_CANCEL);
}

// m_pNotify is a plain pointer created in the constructor, so it is deleted here.
CMSBrowser::~CMSBrowser() { delete m_pNotify; }

CGetMSLineDialog::CGetMSLineDialog(wxWindow* parent, const std::vector<std::string>& lines)
    : wxDialog(parent, wxID_ANY, "Type method name"), m_lines(lines), m_model(&lines) {
  m_pEdit = new wxTextCtrl(this, 1188, wxEmptyString, wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(170, -1)));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_CANCEL), 0);
  buttons->AddStretchSpacer();
  auto* browse = new wxButton(this, 1278, "Browse ...");
  buttons->Add(browse, 0);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK);
  // As the default button, OK answers Enter in the name box.
  ok->SetDefault();
  buttons->Add(ok, 0);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(m_pEdit, 0, wxEXPAND | wxALL, 8);
  all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(all);
  m_pEdit->Bind(wxEVT_TEXT, &CGetMSLineDialog::OnNameChange, this);
  browse->Bind(wxEVT_BUTTON, &CGetMSLineDialog::OnBrowse, this);
  m_pEdit->SetFocus();
}

void CGetMSLineDialog::OnNameChange(wxCommandEvent&) {
  // The text shown here itself is no change of the user's.
  if (m_bInNameChange) return;
  // The flag stays set across the update, so a text event raised while the model's text is put
  // back returns at once.
  m_bInNameChange = true;
  // The model gets the typed text and the caret position, returns the text to show, and sets
  // m_nSelStart, where the caret goes.
  const std::string shown = m_model.OnNameChange(ToCp1252(m_pEdit->GetValue()),
                                                 static_cast<int>(m_pEdit->GetInsertionPoint()));
  // The box is rewritten only when the model's text differs, then the caret is put at m_nSelStart
  // with nothing selected and scrolled into view.
  if (FromCp1252(shown) != m_pEdit->GetValue()) m_pEdit->ChangeValue(FromCp1252(shown));
  m_pEdit->SetSelection(m_model.m_nSelStart, m_model.m_nSelStart);
  m_pEdit->ShowPosition(m_model.m_nSelStart);
  m_bInNameChange = false;
}

void CGetMSLineDialog::OnBrowse(wxCommandEvent&) {
  CMSBrowser browser(this, m_lines);
  // A line chosen in the browser is handed to the model and this dialog ends with OK at once, so
  // the caller reads the line from the model.
  if (browser.ShowModal() == wxID_OK && browser.m_nResult >= 0) {
    m_model.ChooseLine(browser.m_nResult);
    EndModal(wxID_OK);
    return;
  }
  // After Cancel or no selection the name box gets the keyboard back with its caret where the
  // model had it.
  m_pEdit->SetFocus();
  m_pEdit->SetSelection(m_model.m_nSelStart, m_model.m_nSelStart);
}
