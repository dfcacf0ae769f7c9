/*
 * Builds the loading box: one text per entry of kSoundLoadLines, stacked with 6 px around each and
 * a 12 px outer margin, sized to fit and centred on screen.
 */
#include "sound/ui/sound_load_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CSoundLoadDialog::CSoundLoadDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  auto* lines = new wxBoxSizer(wxVERTICAL);
  for (const char* line : kSoundLoadLines)
    lines->Add(new wxStaticText(this, wxID_ANY, line), 0, wxALL, 6);
  auto* margin = new wxBoxSizer(wxVERTICAL);
  margin->Add(lines, 0, wxALL, 12);
  SetSizerAndFit(margin);
  CentreOnScreen();
}
