// The main frame's views beside the bells view: the methods pane, the rows pane and the
// floating rows window, and the key actions that reach the methods pane.

#include <algorithm>

#include "platform/profile.h"
#include "resources/command_ids.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/blue_line_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/methods_pane.h"

void CMainFrame::CreateViewPanes(CVesk3Doc& doc) {
  if (m_pRowsPane) return;
  m_pMethodsPane = new CMethodsPane(PaneParent(FramePane::Methods));
  SetPane(FramePane::Methods, m_pMethodsPane);
  HandKeysOn(m_pMethodsPane, WxKeyBinding::kChars);
  // Until the user sets its width, the column is wide enough for the pane's labels and
  // names in the desktop's font.
  if (GetProfile().GetProfileInt("Settings", "MethodWinWidth", -1) < 0)
    m_pOuter->SetSashPosition(std::max(GetColumnWidth(0), 20 * m_pMethodsPane->GetCharWidth()));

  m_pRowsPane = new CBlueLineWnd(PaneParent(FramePane::Rows), this);
  SetPane(FramePane::Rows, m_pRowsPane);
  HandKeysOn(m_pRowsPane, WxKeyBinding::kAllKeys);

  m_pFloatingRows = new CBlueLineWnd(GetPane(FramePane::Bells), nullptr);
  HandKeysOn(m_pFloatingRows, WxKeyBinding::kAllKeys);

  // The floating window first: the arrow keys of the bells view then scroll the pane.
  for (CView* view : {static_cast<CView*>(&m_pFloatingRows->View()),
                      static_cast<CView*>(&m_pRowsPane->View()),
                      static_cast<CView*>(&m_pMethodsPane->View())}) {
    doc.AddView(view);
    view->OnInitialUpdate();
  }
}

void CMainFrame::RunRowsCommand(int id) {
  if (id == ID_FILE_SAVE_ROWS_AS && g_pBlueLineView) g_pBlueLineView->SaveRows();
  FocusBellsView();
}

void CMainFrame::FocusMethodList() {
  if (m_pMethodsPane) m_pMethodsPane->View().FocusMethodList();
}

void CMainFrame::DropDownCompositions() {
  if (m_pMethodsPane) m_pMethodsPane->View().DropDownCompositions();
}
