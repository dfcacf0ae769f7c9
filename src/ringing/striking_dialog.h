#pragma once
// The Striking Controls dialog's logic: it edits the bells view's two sets of the computer's
// striking controls in place, through pointers, so every change takes effect at once and
// nothing is copied back when it closes. One bell of one set is shown; the set's All On, All
// Off and Link All HB flags stand beside it. With Link All HB set, a change to one stroke's
// offset or unsteadiness goes to the other stroke too.
//
// The window side (ringing/ui) turns each control into a call here and shows Shown() after
// it. The bells view's window makes the object once and opens its window on a right-button
// click on a bell (or shows that bell in the window already open). UI thread only.

#include <string>

#include "ringing/striking_controls.h"

class CBellsView;

// Slider positions -20..20 are offsets of 5 percent each; up-down positions 0..9 are
// unsteadiness of 10 each.
inline constexpr int kOffsetStep = 5;
inline constexpr int kOffsetPositions = 20;
inline constexpr int kUnsteadyStep = 10;
inline constexpr int kUnsteadyPositions = 9;
inline constexpr const char* kStrikingSetNames[2] = {"Striking Controls Set A",
                                                     "Striking Controls Set B"};

// What the dialog's controls show.
struct StrikingDialogShown {
  int nBell = 0;
  int nSet = 0;  // 0 set A, 1 set B
  bool bOwnBell = true, bExtBell = true;
  bool bAllOn = false, bAllOff = false, bLink = false;
  int nHandSlider = 0, nBackSlider = 0;    // -20..20
  int nHandUpDown = 0, nBackUpDown = 0;    // 0..9
  std::string strHandUnsteady, strBackUnsteady;  // "30%"
  bool bOn = true, bSight = false;
};

class CStrikingDialog {
 public:
  // The nine pointers into the view's sets and flags.
  CStrikingDialog(bool* pUseSetA, BellStrikingControls* pSetA, BellStrikingControls* pSetB,
                  bool* pAllOffA, bool* pAllOffB, bool* pAllOnA, bool* pAllOnB, bool* pLinkA,
                  bool* pLinkB);
  explicit CStrikingDialog(CBellsView& view);
  virtual ~CStrikingDialog() = default;

  virtual void OnInitDialog();
  // The current set's record of a bell back to on, steady and on time.
  virtual void ResetBell(int bell);
  // Points at the set that is current in the view.
  virtual void SelectSet();

  // The controls.
  void OnBellChosen(int bell);
  void OnOwnBell(bool on);
  void OnExtBell(bool on);
  void OnAllOn(bool on);
  void OnAllOff(bool on);
  void OnResetAll();
  void OnHandSlider(int pos);
  void OnBackSlider(int pos);
  void OnHandUpDown(int pos);
  void OnBackUpDown(int pos);
  void OnLink(bool on);
  void OnOnOff(bool on);
  void OnSight(bool sight);
  void OnResetBell();
  void OnSetChosen(int entry);
  // The bells view asks for another bell while the window is open.
  void OnShowBell(int bell);

  StrikingDialogShown Shown() const;
  int m_nBell = 0;

 private:
  BellStrikingControls& Record() { return m_pSet[m_nBell]; }
  const BellStrikingControls& Record() const { return m_pSet[m_nBell]; }

  bool* m_pUseSetA;
  BellStrikingControls* m_pSetA;
  BellStrikingControls* m_pSetB;
  bool* m_pAllOffA;
  bool* m_pAllOffB;
  bool* m_pAllOnA;
  bool* m_pAllOnB;
  bool* m_pLinkA;
  bool* m_pLinkB;
  BellStrikingControls* m_pSet = nullptr;
  bool* m_pAllOff = nullptr;
  bool* m_pAllOn = nullptr;
  bool* m_pLink = nullptr;
};
