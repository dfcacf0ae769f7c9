#include "options/ui/wx_options_file_dialogs.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "platform/ui/wx_file_names.h"
#include "platform/ui/wx_user_prompts.h"

namespace {

// wx wants "Description|pattern|..." with no closing bars; on GTK "*.*" would only match
// names that have a dot, so "all files" becomes "*".
wxString WxWildcard(const std::string& filter) {
  wxString wildcard;
  for (const auto& entry : ParseFileTypeFilter(filter)) {
    if (!wildcard.empty()) wildcard += "|";
    wildcard += FromCp1252(entry.strDescription) + "|" +
                (entry.strPattern == "*.*" ? wxString("*") : FromCp1252(entry.strPattern));
  }
  return wildcard;
}

}  // namespace

std::optional<std::string> RunWxFileDialog(const OptionsFileDialogRequest& request,
                                           const std::string& startName) {
  long style = request.bSave ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (request.bOverwritePrompt) style |= wxFD_OVERWRITE_PROMPT;
  const wxString defaultFile =
      startName.find_first_of("*?") == std::string::npos ? FromFileName(startName) : wxString();
  wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  wxFileDialog dialog(parent, FromCp1252(request.strTitle), FromFileName(request.strFolder),
                      defaultFile, WxWildcard(request.strFilter), style);
  while (dialog.ShowModal() == wxID_OK) {
    std::string chosen = ToFileName(dialog.GetPath());
    if (!request.bSave) return chosen;
    // A name typed without its extension gets it here, after the dialog's own overwrite
    // check; so ask about a file that the added extension would replace.
    std::string path = AddDefaultExtension(chosen, request.strDefaultExt);
    if (path == chosen || !request.bOverwritePrompt || !wxFileName::FileExists(FromFileName(path)))
      return path;
    wxMessageDialog confirm(parent,
                            FromFileName(path) + " already exists.\nDo you want to replace it?",
                            FromCp1252(request.strTitle), wxYES_NO | wxICON_WARNING);
    if (confirm.ShowModal() == wxID_YES) return path;
  }
  return std::nullopt;
}

std::optional<std::string> WxOptionsFileDialogs::Run(const OptionsFileDialogRequest& request) {
  return RunWxFileDialog(request);
}
