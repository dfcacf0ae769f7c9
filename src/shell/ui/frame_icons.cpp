/*
 * Chooses each toolbar command's bitmap from a fixed table. It uses the theme's art when the table
 * names some and the art provider supplies it. Otherwise it loads a PNG named in the table from
 * the install folder's icons folder, scaled to 24 pixels. Failing both, it uses the missing-image
 * art. The program's own icon is loaded the same way at each requested size, and any size whose
 * file is missing or unreadable is left out of the bundle.
 */
#include "shell/ui/frame_icons.h"

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>

#include "platform/folders.h"
#include "platform/paths.h"
#include "resources/command_ids.h"

namespace {

// Theme art and the program's own pictures are both asked for at this square size.
constexpr int kIconSize = 24;

struct CommandIcon {
  int id;
  const char* art;   // the theme's picture, or nullptr
  const char* file;  // the program's own picture
};

constexpr CommandIcon kIcons[] = {
    {ID_FILE_NEW, wxART_NEW, "new"},
    {ID_FILE_OPEN, wxART_FILE_OPEN, "open"},
    {ID_FILE_SAVE, wxART_FILE_SAVE, "save"},
    {ID_FILE_PRINT, wxART_PRINT, "print"},
    {ID_FILE_PRINT_PREVIEW, "document-print-preview", "print_preview"},
    {ID_HELP_FINDER, wxART_HELP, "help"},
    {ID_APP_ABOUT, wxART_INFORMATION, "about"},
    {ID_RINGING_SHOW_BLUE_LINE, nullptr, "show_blue_line"},
    {ID_RINGING_START, nullptr, "start"},
    {ID_RINGING_GO, nullptr, "go"},
    {ID_RINGING_BACK_TO_START, nullptr, "back_to_start"},
    {ID_RINGING_ROUNDS, nullptr, "rounds"},
    {ID_RINGING_STAND, nullptr, "stand"},
    {ID_RINGING_PAUSE, nullptr, "pause"},
    {ID_RINGING_STOP_AT_ROUNDS, nullptr, "stop_at_rounds"},
    {ID_RINGING_SILENCE, nullptr, "silence"},
    {ID_CALLS_BOB, nullptr, "bob"},
    {ID_CALLS_SINGLE, nullptr, "single"},
    {ID_CALLS_CALL_X, nullptr, "call_x"},
    {ID_CALLS_CALL_Y, nullptr, "call_y"},
    {ID_CALLS_PLAIN_LEAD, nullptr, "plain_lead"},
    {ID_RINGING_AUTO_START, nullptr, "auto_start"},
    {ID_RINGING_RESET_CONNECTIONS, nullptr, "reset_connections"},
    {ID_VIEW_PORT_MONITOR, nullptr, "port_monitor"},
    {ID_RINGING_REVIEW_STRIKING, nullptr, "review_striking"},
    {ID_RINGING_RESET_STRIKING_RECORDS, nullptr, "reset_striking_records"},
};

// Returns a bitmap that is not IsOk() when the file is missing or fails to load; every caller
// tests for that.
wxBitmap OwnBitmap(const char* file, int size = kIconSize) {
  const wxString path =
      wxString(NativePath(JoinPath(g_strInstallDir, "icons"))) + "/" + file + ".png";
  if (!wxFileName::FileExists(path)) return {};
  // The PNG handler is registered the first time a picture is loaded; later calls find it already
  // there.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  {
    wxLogNull quiet;  // a damaged picture is replaced below, not reported
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG)) return {};
  }
  // A picture of any other size is rescaled to a square, so a 48x48 file becomes 24x24 on the
  // toolbar.
  if (image.GetWidth() != size || image.GetHeight() != size)
    image.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

}  // namespace

wxBitmap CommandBitmap(int id) {
  for (const CommandIcon& icon : kIcons) {
    // Only the first table entry with this id is used, and the loop stops at it even when it
    // yields no picture.
    if (icon.id != id) continue;
    if (icon.art) {
      wxBitmap bmp =
          wxArtProvider::GetBitmap(icon.art, wxART_TOOLBAR, wxSize(kIconSize, kIconSize));
      if (bmp.IsOk()) return bmp;
    }
    wxBitmap own = OwnBitmap(icon.file);
    if (own.IsOk()) return own;
    break;
  }
  // Reached for an id with no table entry, or when neither the theme nor the install folder has
  // its picture.
  return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_TOOLBAR,
                                  wxSize(kIconSize, kIconSize));
}

wxIcon ProgramIcon(int size) {
  wxIcon icon;
  const wxBitmap bmp = OwnBitmap("vesk", size);
  // When nothing loaded, the icon stays default-constructed, which callers see through IsOk().
  if (bmp.IsOk()) icon.CopyFromBitmap(bmp);
  return icon;
}

wxIconBundle ProgramIcons() {
  wxIconBundle bundle;
  // The bundle can hold anything from all six sizes down to none.
  for (int size : {16, 24, 32, 48, 64, 128}) {
    const wxIcon icon = ProgramIcon(size);
    if (icon.IsOk()) bundle.AddIcon(icon);
  }
  return bundle;
}
