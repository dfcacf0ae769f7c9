// Files dropped on the main window: the first opens as the document's collection.

#include "ringing/vesk3_doc.h"
#include "shell/ui/main_frame.h"

void CMainFrame::AcceptDroppedFiles() {
  if (GetDropTarget() != nullptr) return;  // accepting already
  Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
  DragAcceptFiles(true);
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
  // While a full-window view shows, the menus and File Open are hidden: no file comes in.
  if (!m_pDoc || IsFullWindow() || event.GetNumberOfFiles() < 1) return;
  // Nor while a dialog or message box of the program shows, when the window takes no input (a
  // progress box disables it): the file would change the collection under the dialog.
  if (m_modalDialogs.AnyShown() || !IsEnabled()) return;
  // The file system's own encoding, as the file dialogs give their paths.
  const wxCharBuffer path = event.GetFiles()[0].fn_str();
  if (path.data() != nullptr) m_pDoc->OpenDocumentFile(path.data());
}
