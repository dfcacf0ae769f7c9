/*
 * Reads the chosen file name straight from the GTK chooser behind a wx file dialog.
 */
#include "platform/ui/wx_file_dialog_choice.h"

#include <gtk/gtk.h>

#include <wx/filedlg.h>

std::string ChosenPath(const wxFileDialog& dialog) {
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog.GetHandle()));
  std::string path = name ? name : "";
  g_free(name);
  return path;
}
