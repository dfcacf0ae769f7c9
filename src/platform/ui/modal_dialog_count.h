#pragma once
// Counts the modal dialogs and message boxes of the program while they show. The toolkit tells
// every modal dialog it runs (its own message boxes and file dialogs too) to the hooks
// registered, in the order they open and close. UI thread only.

#include <wx/modalhook.h>

class ModalDialogCount : public wxModalDialogHook {
 public:
  ModalDialogCount() { Register(); }
  ModalDialogCount(const ModalDialogCount&) = delete;
  ModalDialogCount& operator=(const ModalDialogCount&) = delete;

  bool AnyShown() const { return m_nShown > 0; }

 protected:
  int Enter(wxDialog*) override {
    ++m_nShown;
    return wxID_NONE;  // the dialog shows as it would
  }
  void Exit(wxDialog*) override { --m_nShown; }

 private:
  int m_nShown = 0;
};
