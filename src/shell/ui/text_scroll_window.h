#pragma once
// A CTextScrollView on screen: a window with a vertical scroll bar on the 0..1000 scale that
// turns its scroll-bar, key and wheel events into the view's calls and paints through the
// view's OnDraw. The view (or a view derived from it) is made over this window's
// ITextScrollWindow and handed back with SetView.

#include <map>
#include <memory>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/window.h>

#include "shell/text_scroll_view.h"

// A rows view's font as a real font: the desktop's fixed-pitch face unless one is named.
wxFont MakeLineFont(const LineFont& font);

// The ScrollCode of a scroll-bar event.
int ScrollCodeOf(wxEventType type);

class CTextScrollWindow : public wxWindow, public ITextScrollWindow {
 public:
  // border: a wxBORDER_ style for a window that stands on its own.
  CTextScrollWindow(wxWindow* parent, wxWindowID id = wxID_ANY, long border = 0);

  void SetView(CTextScrollView* view);

  // ITextScrollWindow
  int GetClientHeight() override;
  void SetScrollRange(int minPos, int maxPos) override;
  void SetScrollPos(int pos) override;
  void Invalidate(int bottom) override;
  void ScrollContents(int dy, int clipTop) override;

  // The real font for a line font, made once.
  const wxFont& FontFor(const LineFont& font);

 protected:
  // Paints the view over the box of the area to paint; derived windows that draw through a
  // canvas replace it.
  virtual void PaintView(wxDC& dc, const wxRect& box);
  CTextScrollView* GetView() const { return m_pView; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnMouseWheel(wxMouseEvent& event);

  CTextScrollView* m_pView = nullptr;
  int m_nRangeMin = 0;
  int m_nRangeMax = kScrollRange;
  std::map<std::string, wxFont> m_fonts;
};
