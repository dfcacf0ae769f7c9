#pragma once
// The program's main window. It shows the document's caption and keeps the help context that
// the document's dialogs set while they are open. Its panes hand their keys to the key
// dispatch here, which rings bells and runs the key actions of the document it is given.

#include <string>

#include <wx/frame.h>

#include "ringing/doc_file_links.h"
#include "ringing/doc_links.h"
#include "shell/key_dispatch.h"
#include "shell/ui/key_binding.h"

class CMainFrame : public wxFrame, public IDocMainWindow, public IDocFrame {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // IDocMainWindow
  void SetCaption(const std::string& caption) override;
  int SetHelpId(int helpId) override;
  int GetHelpId() const { return m_nHelpId; }

  // The document whose bells the keys ring (nullptr: none).
  void SetDocument(CVesk3Doc* doc) { m_keys.SetDocument(doc); }
  CKeyDispatch& Keys() { return m_keys; }
  // A pane hands on its keys (WxKeyBinding::kChars and so on).
  void HandKeysOn(wxWindow* pane, unsigned hands) { m_keyBinding.Attach(pane, hands); }
  // The bells view's window becomes the client area and takes the keyboard.
  void SetBellsViewWindow(wxWindow* window);

  // IDocFrame. The progress and place-notation panes and the full-window blue line are not
  // part of this window yet, so those do nothing.
  void UpdateProgressTime() override {}
  void UpdateProgressChanges() override {}
  void SuspendPlaceNotation() override {}
  void RestorePlaceNotation() override {}
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void FocusBellsView() override;
  void ResetKeyStates(bool held) override { m_keys.ResetKeyStates(held); }
  void ShowBlueLineFrame(int) override {}

 private:
  int m_nHelpId = 0;
  CKeyDispatch m_keys;
  WxKeyBinding m_keyBinding{m_keys};
  // The client area, the bells view once it is there: it takes the keyboard (on GTK a frame
  // without a child that can take the focus gets no key events).
  wxWindow* m_pClient = nullptr;
};
