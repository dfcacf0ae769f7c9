#pragma once
// The small dialog that asks for a bell number. The caller sets m_nBell and m_nMax, runs it
// modally and reads m_nBell after OK; OK with anything but a number from 1 to m_nMax keeps it
// open with a message.

#include <wx/dialog.h>
#include <wx/textctrl.h>

class CBellSelectDialog : public wxDialog {
 public:
  explicit CBellSelectDialog(wxWindow* parent);

  int ShowModal() override;
  // Checks the number box; on success stores the bell and returns true, otherwise tells the
  // user why and puts the focus back in the box.
  bool TryAccept();
  wxTextCtrl* GetNumberBox() const { return m_pNumber; }

  int m_nBell = 0;  // 1-based
  int m_nMax = 0;   // the number of bells

 private:
  void OnOK(wxCommandEvent& event);

  wxTextCtrl* m_pNumber;
};
