/*
 * Copies a document file request field by field into the options' file dialog request and runs it,
 * returning the chosen path or nothing.
 */
#include "ringing/ui/wx_doc_file_dialogs.h"

#include "options/options_file_dialogs.h"
#include "options/ui/wx_options_file_dialogs.h"

std::optional<std::string> WxDocFileDialogs::Run(const DocFileDialogRequest& request) {
  OptionsFileDialogRequest dialog;
  dialog.bSave = request.bSave;
  dialog.strTitle = request.strTitle;
  dialog.strFolder = request.strFolder;
  dialog.strFilter = request.strFilter;
  dialog.strDefaultExt = request.strDefaultExt;
  dialog.bOverwritePrompt = request.bOverwritePrompt;
  return RunWxFileDialog(dialog, request.strFileName);
}
