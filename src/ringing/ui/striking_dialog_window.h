#pragma once
// The modeless "Striking Controls" dialog on screen. Every control calls the dialog's logic at
// once (the records it edits are the bells view's own) and then shows what the logic says.
// Close, Escape and the close box end the window; the logic object stays for the next time.

#include <functional>

#include <wx/dialog.h>

#include "ringing/striking_dialog.h"

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSlider;
class wxSpinButton;
class wxTextCtrl;
class CBellsView;

class CStrikingDialogWindow : public wxDialog {
 public:
  // onDone: 1 when closed with Close, 2 when cancelled; it destroys this window.
  CStrikingDialogWindow(wxWindow* parent, CStrikingDialog& dialog, std::function<void(int)> onDone);

  // Shows every control from the logic.
  void UpdateControls();
  // The bells view asks for another bell.
  void ShowBell(int bell);

  // For tests: the controls, by what they set.
  wxChoice* BellList() const { return m_pBell; }
  wxChoice* SetList() const { return m_pSet; }
  wxSlider* HandSlider() const { return m_pHandSlider; }
  wxSlider* BackSlider() const { return m_pBackSlider; }
  wxSpinButton* HandUpDown() const { return m_pHandUpDown; }
  wxSpinButton* BackUpDown() const { return m_pBackUpDown; }
  wxTextCtrl* HandUnsteadyText() const { return m_pHandText; }
  wxCheckBox* AllOn() const { return m_pAllOn; }
  wxCheckBox* AllOff() const { return m_pAllOff; }
  wxCheckBox* Link() const { return m_pLink; }

 private:
  // Runs a control's action and shows the result.
  void Act(const std::function<void()>& action);

  CStrikingDialog& m_dialog;
  std::function<void(int)> m_onDone;
  wxChoice* m_pBell = nullptr;
  wxChoice* m_pSet = nullptr;
  wxCheckBox* m_pOwnBell = nullptr;
  wxCheckBox* m_pExtBell = nullptr;
  wxCheckBox* m_pAllOn = nullptr;
  wxCheckBox* m_pAllOff = nullptr;
  wxCheckBox* m_pLink = nullptr;
  wxSlider* m_pHandSlider = nullptr;
  wxSlider* m_pBackSlider = nullptr;
  wxSpinButton* m_pHandUpDown = nullptr;
  wxSpinButton* m_pBackUpDown = nullptr;
  wxTextCtrl* m_pHandText = nullptr;
  wxTextCtrl* m_pBackText = nullptr;
  wxRadioButton* m_pOn = nullptr;
  wxRadioButton* m_pOff = nullptr;
  wxRadioButton* m_pRhythm = nullptr;
  wxRadioButton* m_pSight = nullptr;
};

// The bells view window's Striking Controls: the dialog's logic, made once on the view's sets,
// and its window while it is open (one at a time, a child of the main window).
class CStrikingDialogHost {
 public:
  // onClosed: after the window has gone (the bells view takes the focus back).
  CStrikingDialogHost(wxWindow* owner, CBellsView& view, std::function<void()> onClosed);
  ~CStrikingDialogHost();
  bool IsOpen() const { return m_pWindow != nullptr; }
  void Open(int bell);
  void ShowBell(int bell);
  CStrikingDialogWindow* Window() const { return m_pWindow; }

 private:
  wxWindow* m_pOwner;
  CStrikingDialog m_dialog;
  std::function<void()> m_onClosed;
  CStrikingDialogWindow* m_pWindow = nullptr;
};
