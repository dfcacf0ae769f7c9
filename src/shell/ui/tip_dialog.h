#pragma once
// The "Tip of the Day" dialog on screen: the theme's tip icon, "Did you know ...", the tip in a
// read-only box, the "&Show tips at startup" box, "&Next tip ..." and "&Close". Every control
// is reached with Tab and its mnemonic; Enter and Escape close it, and closing it in any way
// keeps what the box holds. The logic (which tip, the profile value) is CTipOfTheDay's.

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "shell/tip_of_the_day.h"

inline constexpr int IDC_TIP_SHOW_AT_STARTUP = 1218;
inline constexpr int IDC_TIP_NEXT = 1219;
inline constexpr int IDC_TIP_TEXT = 1220;

class CTipDialog : public wxDialog {
 public:
  CTipDialog(wxWindow* parent, CTipOfTheDay& model);

  // Chooses and shows this opening's tip, then runs; the model's m_bShowAtStartup holds the
  // box afterwards.
  int ShowModal() override;

  wxTextCtrl* GetTipBox() const { return m_pTip; }
  wxCheckBox* GetShowBox() const { return m_pShow; }

 private:
  void ShowTip();
  void OnNextTip(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);

  CTipOfTheDay& m_model;
  wxTextCtrl* m_pTip = nullptr;
  wxCheckBox* m_pShow = nullptr;
};

// Shows the tip of the day over parent from the install folder's Tips.txt with the program's
// profile and random source. False when the user unticked "Show tips at startup".
bool RunTipOfTheDayDialog(wxWindow* parent);
