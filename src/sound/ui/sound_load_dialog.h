#pragma once
// The box that says the bell sounds are loading, shown while they are built. Modeless, with
// nothing to operate.

#include <wx/dialog.h>

inline constexpr const char* kSoundLoadLines[] = {
    "Vesk is loading sound files.",
    "This may take a few seconds.",
    "Please wait ...",
};

class CSoundLoadDialog : public wxDialog {
 public:
  explicit CSoundLoadDialog(wxWindow* parent = nullptr);
};
