#pragma once
// The methods pane, the left column of the main window: the number of bells and the peal
// time, the composition, the start row (the last four kept in the profile), the next method,
// and the list of methods to choose from. What the user sets goes into the document and the
// options; the document's hints keep the controls current.
//
// This is the logic. It keeps what each control shows in a MethodsPaneState; the window side
// (shell/ui/methods_pane.h) shows that state after every call, and turns the controls' events
// into the On... calls here. UI thread only.

#include <optional>
#include <string>
#include <vector>

#include "platform/document.h"

class CVesk3Doc;

struct MethodsPaneItem {
  std::string strName;
  int nID = -1;  // CompID or MethodID
  bool operator==(const MethodsPaneItem&) const = default;
};

// What the pane's controls show.
struct MethodsPaneState {
  std::string strBells;
  int nBellsMin = 3, nBellsMax = 24, nBellsPos = 6;
  std::string strPealTime;
  int nPealMin = 60, nPealMax = 360, nPealPos = 180;
  std::vector<MethodsPaneItem> compositions;
  int nCompositionSel = -1;
  bool bCompositionsEnabled = true;
  std::vector<std::string> startRows;
  int nStartRowSel = -1;
  bool bStartRowsEnabled = true;
  std::string strNextMethod;
  std::vector<MethodsPaneItem> methods;
  int nMethodSel = -1;
  bool operator==(const MethodsPaneState&) const = default;
};

class IMethodsPaneWindow {
 public:
  virtual ~IMethodsPaneWindow() = default;
  // The controls show the state (only what changed need be touched).
  virtual void ShowState(const MethodsPaneState& state) = 0;
  // Opens the composition list and gives it the keyboard.
  virtual void DropDownCompositions() = 0;
  // Gives the method list the keyboard.
  virtual void FocusMethodList() = 0;
};

// The profile's section and keys of the start rows.
extern const std::string g_strStartRowsSection;
extern const std::string g_strStartRowKeyPrefix;
extern const std::string g_strStartRowSelKey;

// Help contexts of the pane's controls.
inline constexpr int kHelpIdBells = 28683;
inline constexpr int kHelpIdPealTime = 28682;
inline constexpr int kHelpIdStartRow = 30726;
inline constexpr int kHelpIdLists = 30728;

class CMethodsView : public CView {
 public:
  explicit CMethodsView(IMethodsPaneWindow& window);
  // Keeps the selected composition for the next start.
  ~CMethodsView() override;

  CVesk3Doc* Doc() const;
  const MethodsPaneState& State() const { return m_state; }
  int GetCompID() const { return m_nCompID; }
  int GetMethodID() const { return m_nMethodID; }

  // The peal time typed: "h:mm" (or "h:m"), or two digits of changes a minute for 5040
  // changes; nullopt for anything else.
  static std::optional<int> ParsePealTime(const std::string& text);

  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, long lHint, uintptr_t pHint) override;

  // Keyboard actions.
  void DropDownCompositions();
  void FocusMethodList();
  void ShowCurrentMethod();
  // False when the user refused (or was refused) the new number.
  bool SetNumberOfBells(int n);
  void SelectComposition(int compID);

  // What the user does in the pane.
  void OnBellsFocus();
  void OnBellsTyped(const std::string& text);
  void OnBellsFull();
  void OnPealTimeFocus();
  void OnPealTimeTyped(const std::string& text);
  void OnStartRowFocus();
  void OnStartRowTyped(const std::string& text);
  void OnStartRowChosen(int index);
  void OnCompositionChosen(int index);
  void OnListFocus();
  void OnListFocusLost();
  void OnMethodActivated(int index);
  void OnBellsSpin(int pos);
  void OnPealTimeSpin(int pos);

 private:
  void ResetFromDocument();
  void ApplyNumberOfBells(int n);
  void ShowBells(int n);
  void FillMethodList(int maxBells);
  void FillCompositionCombo(int compID);
  void ShowPealTime();
  void InitBellsControl();
  void RestoreHelpId();
  void SaveHelpId(int helpId);
  void OnNewRow();
  void OnStartRowChanged();
  void ReadStartRows();
  // No composition, or one that names no methods and is not call changes.
  bool NamesNoMethods() const;
  bool NamesMethods() const;
  bool IsCallChanges() const;
  std::string MethodName(int methodID) const;
  void FocusBellsView();
  void Show();

  IMethodsPaneWindow& m_wnd;
  MethodsPaneState m_state;
  int m_nCompID = -1;
  int m_nMethodID = -1;
  bool m_bFirstUpdate = true;
  std::optional<int> m_savedHelpId;
};

extern CMethodsView* g_pMethodsView;
