// The main frame's views beside the bells view: the methods pane, the rows pane and the
// floating rows window, and the key actions that reach the bells view and the methods pane.

#include <algorithm>
#include <string>

#include <wx/listbox.h>
#include <wx/print.h>

#include "platform/profile.h"
#include "resources/command_ids.h"
#include "ringing/bells_view.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/blue_line_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/methods_pane.h"
#include "shell/ui/rows_printout.h"

namespace {

constexpr int kHelpIdPrintPreview = 30723;

// The command whose menu shortcut is this character typed with Ctrl alone (Ctrl+N comes as
// character 14), or 0.
int MenuCommandOfCtrlChar(const wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (event.GetModifiers() != wxMOD_CONTROL || code < 1 || code > 26) return 0;
  const std::string keys = std::string("Ctrl+") + static_cast<char>('A' + code - 1);
  for (const MenuDef& menu : GetMainMenus())
    for (const MenuItemDef& item : menu.items)
      if (keys == item.keys) return item.id;
  return 0;
}

}  // namespace

void CMainFrame::CreateViewPanes(CVesk3Doc& doc) {
  if (m_pRowsPane) return;
  m_pMethodsPane = new CMethodsPane(PaneParent(FramePane::Methods));
  SetPane(FramePane::Methods, m_pMethodsPane);
  HandKeysOn(m_pMethodsPane, WxKeyBinding::kChars);
  // The list would take Ctrl+N and Ctrl+P for moving its selection.
  m_keyBinding.KeepShortcutsFrom(m_pMethodsPane->Methods(),
                                 {MenuCommandOfCtrlChar, [this](int id) { RunCommand(id); }});
  // Until the user sets its width, the column is wide enough for the pane's labels and
  // names in the desktop's font.
  if (GetProfile().GetProfileInt("Settings", "MethodWinWidth", -1) < 0)
    m_pOuter->SetSashPosition(std::max(GetColumnWidth(0), 20 * m_pMethodsPane->GetCharWidth()));

  m_pRowsPane = new CBlueLineWnd(PaneParent(FramePane::Rows), this);
  SetPane(FramePane::Rows, m_pRowsPane);
  HandKeysOn(m_pRowsPane, WxKeyBinding::kAllKeys);

  m_pFloatingRows = new CBlueLineWnd(GetPane(FramePane::Bells), nullptr);
  HandKeysOn(m_pFloatingRows, WxKeyBinding::kAllKeys);

  // Stopped or paused, the arrow keys of the bells view scroll the rows on show; the key
  // dispatch has them too.
  GetPane(FramePane::Bells)->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    CBlueLineWnd* shown = m_pRowsPane && m_pRowsPane->View().IsShownInstance() ? m_pRowsPane
                                                                                 : m_pFloatingRows;
    // A key the rows take does not also move the keyboard to another control.
    if ((code != WXK_UP && code != WXK_DOWN) || !shown ||
        !shown->View().OnKeyDown(code == WXK_UP ? ScrollKey::Up : ScrollKey::Down))
      event.Skip();
  });

  // The floating window first, so that the pane is the one the document prints from.
  for (CView* view : {static_cast<CView*>(&m_pFloatingRows->View()),
                      static_cast<CView*>(&m_pRowsPane->View()),
                      static_cast<CView*>(&m_pMethodsPane->View())}) {
    doc.AddView(view);
    view->OnInitialUpdate();
  }
}

void CMainFrame::RunRowsCommand(int id) {
  if (id == ID_FILE_SAVE_ROWS_AS && g_pBlueLineView) g_pBlueLineView->SaveRows();
  if (id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW) {
    PrintRows(id == ID_FILE_PRINT_PREVIEW);
    return;
  }
  FocusBellsView();
}

void CMainFrame::PrintRows(bool preview) {
  if (!m_pDoc) return;
  wxPrintData* stored = m_pApp ? m_pApp->GetPrintData() : nullptr;
  wxPrintDialogData dialogData(stored ? *stored : wxPrintData());
  const MarginRect margins = m_pApp ? m_pApp->GetPageMargins() : MarginRect{2540, 2540, 2540, 2540};
  if (!preview) {
    CRowsPrintout printout(*m_pDoc, margins);
    wxPrinter printer(&dialogData);
    if (printer.Print(this, &printout, true) && stored)
      *stored = printer.GetPrintDialogData().GetPrintData();
    FocusBellsView();
    return;
  }
  const int oldHelpId = SetHelpId(kHelpIdPrintPreview);
  auto* previewData = new wxPrintPreview(new CRowsPrintout(*m_pDoc, margins),
                                         new CRowsPrintout(*m_pDoc, margins), &dialogData);
  if (!previewData->IsOk()) {
    delete previewData;
    SetHelpId(oldHelpId);
    return;
  }
  auto* window = new wxPreviewFrame(previewData, this, "Print Preview", wxDefaultPosition,
                                    wxSize(800, 700));
  window->Bind(wxEVT_CLOSE_WINDOW, [this, oldHelpId](wxCloseEvent& event) {
    SetHelpId(oldHelpId);
    event.Skip();
  });
  window->InitializeWithModality(wxPreviewFrame_AppModal);
  window->Show();
}

void CMainFrame::KeyWindows::ChooseLeadManualBell() {
  if (g_pBellsView != nullptr) g_pBellsView->ChooseLeadManualBell();
}

void CMainFrame::FocusMethodList() {
  if (m_pMethodsPane) m_pMethodsPane->View().FocusMethodList();
}

void CMainFrame::DropDownCompositions() {
  if (m_pMethodsPane) m_pMethodsPane->View().DropDownCompositions();
}
