#pragma once
// A rows view on screen: the pane in the main window's third column, or the floating rows
// window over the bells view, sized by dragging its top edge. The window owns its view, which
// it registers with the document; it paints the view through a canvas and hands it its size,
// scroll, key, wheel and double-click events. The keys the view leaves go on to the main
// window's key dispatch.

#include <map>
#include <memory>

#include "platform/ui/wx_canvas.h"
#include "shell/blue_line_view.h"
#include "shell/ui/text_scroll_window.h"

class CBlueLineWnd : public CTextScrollWindow, public IBlueLineWindow {
 public:
  // frame: where the pane asks for its width; nullptr makes the floating window.
  CBlueLineWnd(wxWindow* parent, IBlueLineFrame* frame);
  ~CBlueLineWnd() override;

  CBlueLineView& View() { return *m_pView; }

  // IBlueLineWindow
  int GetClientWidth() override;
  void InvalidateRect(const CanvasRect& rc, bool erase) override;
  void UpdateWindow() override;
  void EnableScrollBar(bool enable) override;
  CanvasSize GetNonClientSize() override;
  CanvasRect GetWindowRect() override;
  CanvasSize GetParentClientSize() override;
  void MoveWindow(const CanvasRect& rc) override;
  void ShowWindow(bool show) override;

  // ITextScrollWindow: the bar keeps its place while it is greyed.
  void SetScrollRange(int minPos, int maxPos) override;
  void SetScrollPos(int pos) override;

 protected:
  void PaintView(wxDC& dc, const wxRect& box) override;

 private:
  void ShowScrollBar();
  void OnParentSize(wxSizeEvent& event);
  // The floating window's sizing edge along its top, placed and shown with it.
  void FollowEdge();
  // The floating window's top dragged to this y of the bells view, its bottom kept.
  void MoveTopTo(int top);
  const wxFont& CellFont(const LineFont& font, int rowHeight, int columnWidth);

  std::unique_ptr<CBlueLineView> m_pView;
  class CFloatingRowsEdge* m_pEdge = nullptr;  // the floating window's; a child of the bells view
  WxBitmapStore m_bitmaps;
  wxSize m_parentSize;
  std::map<int, wxFont> m_cellFonts;
  bool m_bScrollEnabled = true;
  int m_nScrollMin = 0, m_nScrollMax = kScrollRange, m_nScrollPos = 0;
};
