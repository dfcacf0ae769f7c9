#pragma once
// The methods pane on screen: the bells and the peal time with their spin buttons, the
// composition list, the start rows, the next method and the method list, laid out top to
// bottom with sizers so that they read well at any font size and stretch with the column.
// The window owns the pane's logic (CMethodsView), shows its state, and hands it the
// controls' events; what the user types is taken when the control loses the keyboard.

#include <memory>

#include <wx/panel.h>

#include "shell/methods_view.h"

class wxComboBox;
class wxListBox;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

class CMethodsPane : public wxPanel, public IMethodsPaneWindow {
 public:
  explicit CMethodsPane(wxWindow* parent);
  ~CMethodsPane() override;

  CMethodsView& View() { return *m_pView; }

  // IMethodsPaneWindow
  void ShowState(const MethodsPaneState& state) override;
  void DropDownCompositions() override;
  void FocusMethodList() override;

  wxTextCtrl* BellsEdit() const { return m_pBells; }
  wxTextCtrl* PealTimeEdit() const { return m_pPealTime; }
  wxComboBox* Compositions() const { return m_pCompositions; }
  wxComboBox* StartRows() const { return m_pStartRows; }
  wxTextCtrl* NextMethod() const { return m_pNextMethod; }
  wxListBox* Methods() const { return m_pMethods; }

 private:
  void CreateControls();
  void BindEvents();
  // Runs a call on the view once the current event is done (a box it shows must not come
  // up in the middle of a change of focus), unless the pane has gone by then.
  template <class F>
  void Later(F call);

  std::unique_ptr<CMethodsView> m_pView;
  MethodsPaneState m_shown;
  bool m_bShownOnce = false;
  wxTextCtrl* m_pBells = nullptr;
  wxSpinButton* m_pBellsSpin = nullptr;
  wxTextCtrl* m_pPealTime = nullptr;
  wxSpinButton* m_pPealSpin = nullptr;
  wxComboBox* m_pCompositions = nullptr;
  wxComboBox* m_pStartRows = nullptr;
  wxTextCtrl* m_pNextMethod = nullptr;
  wxListBox* m_pMethods = nullptr;
};
