#pragma once
// The striking review on screen: the dialog bar (Open, Save As, Play, the bell and filter
// lists, Done) above the scrolling drawing area. It owns the review's logic (CStrikingView) and
// turns the bar's buttons and lists, the keys and the mouse into its calls. The main frame
// makes it as its full-window view and runs InitialUpdate once it is laid out; closing goes
// through the frame, which destroys this window. Once closing, it serves no more keys, clicks or
// buttons, and it goes only when none of its handlers (a dialog of Save As or Open among them)
// is still running.

#include <functional>
#include <memory>

#include <wx/panel.h>

#include "shell/striking_view.h"

class wxButton;
class wxChoice;
class CTextScrollWindow;
class CVesk3Doc;

class CStrikingViewWindow : public wxPanel, public IStrikingReviewWindow {
 public:
  // onClose: what ends the review (the frame leaving its full-window mode).
  CStrikingViewWindow(wxWindow* parent, CVesk3Doc& doc, std::function<void()> onClose);
  ~CStrikingViewWindow() override;

  void InitialUpdate();
  CStrikingView& View() { return *m_pView; }

  // IStrikingReviewWindow
  int GetClientWidth() override;
  void InvalidateRect(const CanvasRect& rc) override;
  void UpdateNow() override;
  void TakeFocus() override;
  void SetBellList(const std::vector<int>& bells, int selected) override;
  void SetFilterLists(bool filled) override;
  void SetPlayCaption(const std::string& caption) override;
  void EnableRowCommands(bool enable) override;
  void CloseReview() override;

 private:
  wxWindow* CreateBar();
  void OnAreaChar(wxKeyEvent& event);
  template <typename Handler>
  void Serve(Handler&& handler);
  void FinishClose();

  CTextScrollWindow* m_pArea = nullptr;
  wxButton* m_pOpen = nullptr;
  wxButton* m_pSaveAs = nullptr;
  wxButton* m_pPlay = nullptr;
  wxButton* m_pDone = nullptr;
  wxChoice* m_pBells = nullptr;
  wxChoice* m_pTypes = nullptr;
  wxChoice* m_pStrokes = nullptr;
  std::vector<int> m_bellOfItem;
  std::function<void()> m_onClose;
  bool m_bClosing = false;
  int m_nServing = 0;           // the review's handlers on the stack, each maybe in a dialog
  bool m_bCloseWaiting = false;  // the close came while one of them was
  std::unique_ptr<CStrikingView> m_pView;
};
