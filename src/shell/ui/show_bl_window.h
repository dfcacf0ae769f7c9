#pragma once
// The full-window blue line on screen: a window with scroll bars that the main frame puts over
// its panes. It owns the view (CShowBLView), paints it through a canvas at the scroll position
// and hands it its keys, mouse, wheel, scroll-bar and size events. The frame makes it, runs
// Init once it is laid out, and ends the mode through the view's OnPreviewClose.

#include <functional>
#include <map>
#include <memory>

#include <wx/font.h>
#include <wx/window.h>

#include "platform/ui/wx_canvas.h"
#include "shell/show_bl_view.h"

class CVesk3Doc;

class CShowBLWindow : public wxWindow, public IShowBLWindow {
 public:
  // onLeave: what ends the full-window mode (the frame destroys this window there).
  CShowBLWindow(wxWindow* parent, CVesk3Doc& doc, std::function<void()> onLeave);
  ~CShowBLWindow() override;

  void Init(int methodId) { m_pView->Init(methodId); }
  CShowBLView& View() { return *m_pView; }

  // IShowBLWindow
  CanvasSize GetClientSize() override;
  int GetHScrollBarHeight() override;
  void SetScrollBar(bool horizontal, int pos, int page, int range) override;
  void Invalidate() override { Refresh(); }
  void LeaveFullWindow() override;

  // The diagram's fixed-pitch font of this height, and a rows view's font, made once.
  const wxFont& PixelFont(int height);
  const wxFont& LineFontFor(const LineFont& font);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);

  std::function<void()> m_onLeave;
  WxBitmapStore m_bitmaps;
  std::map<int, wxFont> m_pixelFonts;
  std::map<int, wxFont> m_lineFonts;
  std::unique_ptr<CShowBLView> m_pView;
};
