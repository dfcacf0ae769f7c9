#pragma once
// The window of the bells view: it hosts the view's logic (CBellsView), paints it through the
// canvas adapter into a back buffer so nothing flickers, lays it out again at every new size
// with the view's text at a size that follows the window's (the shorter side is always 1000
// units), holds the Start button as a child push button where the layout puts it, and takes
// the keyboard focus so that the keys ring bells (the main frame hands them to its key
// dispatch), and turns the mouse into the view's clicks. It never keeps the mouse captured past
// the view's press: a lost capture, the focus going to a dialog and its own end all let go.
// Timer and port messages are posted to the view's logic itself.

#include <wx/button.h>
#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/window.h>

#include <memory>

#include "platform/ui/wx_canvas.h"
#include "ringing/bells_view_window.h"

class CBellsView;
class CStrikingDialogHost;

class CBellsViewWnd : public wxWindow, public IBellsViewWindow {
 public:
  CBellsViewWnd(wxWindow* parent, CBellsView& view);
  ~CBellsViewWnd() override;

  // IBellsViewWindow
  void Invalidate(const DeviceRect& rc, bool erase) override;
  void InvalidateAll() override;
  void PlaceStartButton(const DeviceRect& rc) override;
  void SetStartButtonCaption(const std::string& caption) override;
  void TakeFocus() override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  void SetPressedCursor(bool pressed) override;
  int GetDoubleClickTime() const override;
  int AskBellNumber(int current, int max) override;
  bool IsStrikingDialogOpen() const override;
  void ShowStrikingDialogBell(int bell) override;
  void OpenStrikingDialog(int bell) override;

  wxButton* StartButton() const { return m_pStartButton; }
  // The pixel height of the view's text for a client area of this size.
  static int TextPixelHeight(int cx, int cy);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnStartClicked(wxCommandEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  // The font for the window's size and the text sizes the layout takes from it.
  void MeasureText(int cx, int cy);

  CBellsView& m_view;
  wxButton* m_pStartButton = nullptr;
  wxFont m_font;
  WxBitmapStore m_bitmaps;
  bool m_bPressedCursor = false;
  std::unique_ptr<CStrikingDialogHost> m_pStrikingDialog;
};
