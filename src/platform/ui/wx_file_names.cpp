/*
 * Converts file names between raw bytes and wx strings through the file-name converter, and makes
 * their caption and menu forms.
 */
#include "platform/ui/wx_file_names.h"

#include <glib.h>

#include <algorithm>

wxString FromFileName(const std::string& path) {
  return wxString(path.c_str(), *wxConvFileName);
}

std::string ToFileName(const wxString& path) {
  auto buf = path.fn_str();
  // A path that cannot be converted gives an empty string.
  return buf.data() ? std::string(buf.data()) : std::string();
}

wxString FileNameShown(const std::string& name) {
  gchar* valid = g_utf8_make_valid(name.data(), static_cast<gssize>(name.size()));
  const wxString shown = wxString::FromUTF8(valid);
  g_free(valid);
  return shown;
}

wxString FileNameMenuLabel(const std::string& path) {
  std::string shown = path;
  std::replace(shown.begin(), shown.end(), '\\', '/');
  wxString label = FromFileName(shown);
  // Doubling shows one ampersand, so "A&B" becomes "A&&B".
  label.Replace("&", "&&");
  return label;
}
