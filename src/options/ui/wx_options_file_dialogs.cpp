#include "options/ui/wx_options_file_dialogs.h"

#include <filesystem>
#include <system_error>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "platform/ui/wx_file_dialog_choice.h"
#include "platform/ui/wx_file_names.h"
#include "platform/ui/wx_user_prompts.h"

namespace {

// wx wants "Description|pattern|..." with no closing bars; on GTK "*.*" would only match
// names that have a dot, so "all files" becomes "*", and the other patterns match whatever
// the case of the names (the descriptions the user reads stay as they are).
wxString WxWildcard(const std::string& filter) {
  wxString wildcard;
  for (const auto& entry : ParseFileTypeFilter(filter)) {
    if (!wildcard.empty()) wildcard += "|";
    wildcard += FromCp1252(entry.strDescription) + "|" +
                (entry.strPattern == "*.*" ? wxString("*")
                                           : FromCp1252(CaseBlindPattern(entry.strPattern)));
  }
  return wildcard;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

std::optional<std::string> RunWxFileDialog(const OptionsFileDialogRequest& request,
                                           const std::string& startName) {
  long style = request.bSave ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (request.bOverwritePrompt) style |= wxFD_OVERWRITE_PROMPT;
  // The name starts with its extension: the toolkit would give a name without one the first
  // filter's pattern, brackets and all. The name box holds text: a name that is not UTF-8
  // cannot be shown there (the toolkit refuses it with a message over the dialog), so the box
  // then starts empty.
  const wxString defaultFile =
      startName.find_first_of("*?") == std::string::npos
          ? wxString::FromUTF8(AddDefaultExtension(startName, request.strDefaultExt))
          : wxString();
  wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  wxFileDialog dialog(parent, FromCp1252(request.strTitle), FromFileName(request.strFolder),
                      defaultFile, WxWildcard(request.strFilter), style);
  while (dialog.ShowModal() == wxID_OK) {
    const std::string chosen = ChosenPath(dialog);
    if (!request.bSave) return chosen;
    // A name typed without its extension gets it here, after the dialog's own overwrite
    // check; so ask about a file that the added extension would replace.
    const std::string path = AddDefaultExtension(chosen, request.strDefaultExt);
    if (path == chosen || !request.bOverwritePrompt || !Exists(path)) return path;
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
