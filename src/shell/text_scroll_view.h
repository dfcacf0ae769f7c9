#pragma once
// The view base for long lists of one-line texts of one fixed height, such as the rows of a
// touch. The line at the bottom of the window is the current line and the window shows the
// lines that end there, so new lines come in at the bottom and older ones move up; a strip
// of less than a line at the top stays empty. The scroll bar has a fixed scale of 0 to 1000
// whatever the number of lines.
//
// The view does not own its lines: the owner hands it a string array and a pointer to its
// count (or only the count, when a derived view draws the lines itself), and must do so
// before the view draws or scrolls. The rows pane and the striking review derive from it.
//
// This is the logic; the window side (shell/ui/text_scroll_window.h) implements
// ITextScrollWindow over a real window, turns its events into OnVScroll, OnKeyDown and
// OnMouseWheel and paints through OnDraw. UI thread only.

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "shell/scroll_codes.h"

// What the view asks of its window.
class ITextScrollWindow {
 public:
  virtual ~ITextScrollWindow() = default;
  virtual int GetClientHeight() = 0;
  // Sets the vertical scroll bar's range, and its position, redrawing the bar.
  virtual void SetScrollRange(int minPos, int maxPos) = 0;
  virtual void SetScrollPos(int pos) = 0;
  // Invalidates, with erasing, the client area from the top down to y (exclusive); -1 all.
  virtual void Invalidate(int bottom) = 0;
  // Moves the contents of the client area below clipTop by dy pixels (positive: down); what
  // is exposed is repainted.
  virtual void ScrollContents(int dy, int clipTop) = 0;
};

// A font of the rows views, made into a real font by the window side.
struct LineFont {
  std::string strFace;
  int nPointSize = 10;
  bool bBold = false;
  bool operator==(const LineFont&) const = default;
};

// Where a view writes its lines.
class ITextScrollDC {
 public:
  virtual ~ITextScrollDC() = default;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // A line the user selected: white on the selection colour, RGB(80, 150, 255).
  virtual void TextOutSelected(int x, int y, const std::string& text) { TextOut(x, y, text); }
  // Selects the font (nullptr: the context's own font); returns the one that was selected.
  virtual const LineFont* SelectFont(const LineFont* font) = 0;
  virtual void SetTransparentBackground() = 0;
  // The same context as a canvas, for views that draw more than text; nullptr when it has none.
  virtual Canvas* GetCanvas() { return nullptr; }
};

// The keys the view acts on.
enum class ScrollKey { PageUp, PageDown, Up, Down, Home, End, Other };

class CTextScrollView {
 public:
  explicit CTextScrollView(ITextScrollWindow& window);
  virtual ~CTextScrollView() = default;
  CTextScrollView(const CTextScrollView&) = delete;
  CTextScrollView& operator=(const CTextScrollView&) = delete;

  // Whole lines that fit: H / h.
  virtual int GetLinesPerPage();
  // The line drawn at y; -1 in the empty top strip or where no line lies. x plays no part.
  virtual int LineFromPoint(int x, int y);
  // The current line raised to 0 and then lowered to count - 1 (-1 with no lines); the bar
  // follows. With redraw the client area is repainted (above the bottom line only, with
  // draw-all off).
  virtual void SetCurrentLine(int line, bool redraw);
  virtual int GetBottomLineTop();
  // Returns the previous value.
  virtual bool SetDrawAll(bool drawAll);
  virtual void SetLineSource(const std::vector<std::string>* lines, const int* pCount);
  // The line height is kept at 1 or more: every geometry step divides by it.
  virtual void SetLineFont(const LineFont* font, int lineHeight);
  // Draws the window's lines ending at current, each through DrawLine.
  virtual void DrawLines(ITextScrollDC& dc, int current);
  virtual void DrawLineText(ITextScrollDC& dc, int y, const std::string& text);
  // Derived views that draw their own lines override this.
  virtual void DrawLine(ITextScrollDC& dc, int y, int index);
  // max(minimum, the empty top strip).
  virtual int GetTopMargin(int minimum);

  // Paints the lines that fall within the clip band [clipTop, clipBottom).
  virtual void OnDraw(ITextScrollDC& dc, int clipTop, int clipBottom);
  virtual void OnInitialUpdate();
  // code: a ScrollCode; pos: the thumb position for the thumb codes.
  virtual void OnVScroll(int code, int pos);
  // False for keys left to the default handling.
  virtual bool OnKeyDown(ScrollKey key);
  // delta: the wheel's turn, positive away from the user.
  virtual bool OnMouseWheel(int delta);

  int GetCurrentLine() const { return m_nCurrent; }
  int GetLineHeight() const { return m_nLineHeight; }
  int GetLastScrollCode() const { return m_nLastScrollCode; }
  bool GetDrawAll() const { return m_bDrawAll; }
  const LineFont* GetLineFont() const { return m_pFont; }

 protected:
  int Count() const { return m_pCount ? *m_pCount : 0; }
  // The line a thumb position stands for: count x pos / 1000, worked in 64 bits.
  int LineOfThumb(int pos) const;

  ITextScrollWindow& m_window;
  const int* m_pCount = nullptr;
  const std::vector<std::string>* m_pLines = nullptr;
  int m_nCurrent = 0;
  int m_nLineHeight = 15;
  const LineFont* m_pFont = nullptr;
  bool m_bDrawAll = true;
  int m_nLastScrollCode = SCROLL_NOTHING_MOVED;
};
