#pragma once
// The rows view: the rows rung so far, one a line with the newest at the bottom, and through
// them the lines of the trace bells (the blue line). While the bells ring each row is drawn
// bell by bell as they strike and the view moves on a line at every new row; stopped or
// paused, the rows scroll, and a double click chooses the row the next Start rewinds to.
//
// Two of them live as long as the main window: the pane in the splitter's third column and
// the floating rows window over the bells view. Only one shows at a time, by the View/Blue
// Line switch; the hidden one draws nothing.
//
// The view also saves the rows (blue_line_view_save.cpp).
//
// This is the logic, drawn through a Canvas and tested headless. The window side
// (shell/ui/blue_line_window.h) gives it the window (IBlueLineWindow) and turns the paint,
// size, scroll, key, wheel and double-click events into calls. UI thread only.

#include <string>

#include "platform/canvas.h"
#include "platform/document.h"
#include "shell/text_scroll_view.h"

class CVesk3Doc;

// The fonts of the rows views, made once.
extern const LineFont g_fontSmall;
extern const LineFont g_fontMedium;
extern const LineFont g_fontLargeBold;

// What the rows view asks of its window, besides the scrolling text window's part.
class IBlueLineWindow {
 public:
  virtual ~IBlueLineWindow() = default;
  virtual int GetClientWidth() = 0;
  // Invalidates part of the client area; it is drawn at the next paint.
  virtual void InvalidateRect(const CanvasRect& rc, bool erase) = 0;
  // Paints what is invalid now, before returning.
  virtual void UpdateWindow() = 0;
  // The scroll bar is greyed (both arrows) or usable.
  virtual void EnableScrollBar(bool enable) = 0;
  // The window's size less its client size: borders and the scroll bar.
  virtual CanvasSize GetNonClientSize() = 0;
  // The floating window only: its rectangle and its parent's client size, in the parent's
  // client coordinates; moving and showing it.
  virtual CanvasRect GetWindowRect() = 0;
  virtual CanvasSize GetParentClientSize() = 0;
  virtual void MoveWindow(const CanvasRect& rc) = 0;
  virtual void ShowWindow(bool show) = 0;
};

// The main frame's column for the pane: the width it asks for (0 hides it).
class IBlueLineFrame {
 public:
  virtual ~IBlueLineFrame() = default;
  virtual void SetBlueLineWidth(int width) = 0;
};

class CBlueLineView : public CTextScrollView, public CView {
 public:
  // frame: where the pane asks for its width (nullptr for the floating window).
  CBlueLineView(ITextScrollWindow& scroll, IBlueLineWindow& window, IBlueLineFrame* frame,
                bool floating);
  ~CBlueLineView() override;

  CVesk3Doc* Doc() const;

  // CView and CTextScrollView
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, long lHint, uintptr_t pHint) override;
  void OnVScroll(int code, int pos) override;
  bool OnKeyDown(ScrollKey key) override;
  bool OnMouseWheel(int delta) override;
  void DrawLineText(ITextScrollDC& dc, int y, const std::string& text) override;
  void DrawLine(ITextScrollDC& dc, int y, int index) override;

  // A paint of the clip box. contentsKept: what lies in the clip box is still on the
  // screen, so a paint of only the bell just struck may add to it; a toolkit that clears
  // the box before each paint passes false, and the box is drawn whole.
  void Paint(Canvas& dc, const CanvasRect& clip, bool contentsKept = true);
  void OnLButtonDblClk(int x, int y);
  // After the window's size changed.
  void OnSize();
  void LayoutForBells(int nBells);

  void DrawBellChar(Canvas& dc, int x, int y, char ch);
  void DrawTraceSegment(Canvas& dc, int row, int place, int y);

  // For the window and tests.
  bool IsFloating() const { return m_bFloating; }
  bool IsShownInstance() const { return m_bBlueLineOn != m_bFloating; }
  int GetShownRows() const { return m_nShownRows; }
  int GetRewindMark() const { return m_nRewindMark; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetColumnWidth() const { return m_nColumnWidth; }
  bool IsRinging() const { return m_bRinging; }
  const CanvasRect& GetStruckRect() const { return m_rcStruck; }
  // The row lines the view shows, oldest first.
  std::vector<std::string> ShownLines() const;

  // File/Save Rows As: the rows of the touch as a text file, through the save dialog.
  void SaveRows();

  std::string m_strSaveTitle;  // the file name Save Rows offers; emptied when the rows change
  std::string m_strSaveDir;    // the folder Save Rows opens in

 private:
  void OnNewRow();
  void OnPlaceStruck(int place);
  void InvalidateAll();
  void ChooseFont(bool large);
  const std::string* RowLine(int row) const;
  int Bells() const;
  int BottomLine() { return GetBottomLineTop(); }

  IBlueLineWindow& m_wnd;
  IBlueLineFrame* m_pFrame;
  Canvas* m_pCanvas = nullptr;  // during a paint

  int m_nRowHeight = 15;
  int m_nColumnWidth = 10;
  const LineFont* m_pScreenFont = &g_fontSmall;
  int m_nShownRows = 0;
  int m_nRewindMark = -1;
  bool m_bPaused = false;
  bool m_bFirstUpdate = true;
  bool m_bRinging = false;
  bool m_bBlueLineOn = true;
  int m_nPrevStruckPlace = -2;
  bool m_bRedrawDue = false;
  int m_nLastStruckPlace = -2;  // -2 nothing, -1 the call mark, n + 1 the row tail
  int m_nLowestPersonBell = -1;
  int m_nBellsNeeded = 0;
  bool m_bFloating;
  CanvasRect m_rcLastSize;
  CanvasRect m_rcStruck;
};

// The rows view the bells view's arrow keys scroll: the last one set up.
extern CBlueLineView* g_pBlueLineView;

// The rows beyond which a rewind row cannot be chosen.
inline constexpr int kMaxRewindRow = 60000;
