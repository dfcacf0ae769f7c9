#pragma once
// The full-window blue line: a blue-line diagram over the whole main window, either of what is
// being rung (the rows the document generates for its composition) or of one method (its plain
// course, with a few rows around one call of each kind the method has beside it). The rows
// stand in columns across the window, cut at whole leads, and the diagram scrolls sideways.
//
// Three drawing styles: the rows with the lines through them (0); the lines alone over a grid
// of places (1); for a method, one lead with every bell's line (2). Seven sizes. Up and Down
// (or a drag up or down) change the size, Left and Right (or a drag sideways, the wheel or the
// scroll bar) scroll, a double click changes the style. The size and style are kept in the
// profile.
//
// A method's course and calls are rung silently from temporary compositions added to the
// collection; each goes again once its rows are made (the plain course's when the view
// closes), and closing puts back the composition, method and number of bells chosen before.
// Showing a line is a look: the striking record and the lead manual bell stay as they were.
//
// The logic, drawn through IShowBLDC and tested headless. The window side
// (shell/ui/show_bl_window.h) gives it IShowBLWindow and turns its events into calls.
// UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/profile.h"
#include "ringing/line_colour.h"
#include "shell/text_scroll_view.h"

class CVesk3Doc;
class CMethod;

// Heights in pixels of the diagram's fonts: with font index i (1 to 7) the rows are written in
// height [i] and the small figures in height [i - 1].
inline constexpr int g_ShowBLFontSizes[] = {8, 10, 12, 15, 19, 24, 30, 38};
inline constexpr int kShowBLMinFont = 1, kShowBLMaxFont = 7;
inline constexpr int kShowBLHelpId = 0x20000 + 168;

// What the diagram draws with: a canvas, and the fonts, dotted pen and circles it needs beyond
// one. Text extents follow the font selected last.
class IShowBLDC {
 public:
  virtual ~IShowBLDC() = default;
  virtual Canvas& GetCanvas() = 0;
  // One of the rows views' fonts (the title).
  virtual void SelectLineFont(const LineFont& font) = 0;
  // The diagram's fixed-pitch font, this many pixels high.
  virtual void SelectPixelFont(int height) = 0;
  // A dotted pen one pixel wide.
  virtual void SetDottedPen(uint32_t colour) = 0;
  // The outline of the ellipse in the rectangle, in the pen set last.
  virtual void Ellipse(const CanvasRect& rc) = 0;
};

// What the view asks of its window.
class IShowBLWindow {
 public:
  virtual ~IShowBLWindow() = default;
  // The area the diagram is drawn in, less the scroll bars shown now.
  virtual CanvasSize GetClientSize() = 0;
  // The height of a horizontal scroll bar.
  virtual int GetHScrollBarHeight() = 0;
  // Sets a scroll bar (the horizontal one, or the vertical): position, page and range.
  virtual void SetScrollBar(bool horizontal, int pos, int page, int range) = 0;
  // The whole window is painted again.
  virtual void Invalidate() = 0;
  // The frame leaves its full-window mode and this window goes, with the view.
  virtual void LeaveFullWindow() = 0;
};

enum class ShowBLKey { Up, Down, Left, Right, Other };

class CShowBLView {
 public:
  // Sets the main window's help topic; the old one comes back when the view goes.
  CShowBLView(IShowBLWindow& window, CVesk3Doc& doc, CProfile& profile = GetProfile());
  // Writes the font index and the style to the profile.
  ~CShowBLView();
  CShowBLView(const CShowBLView&) = delete;
  CShowBLView& operator=(const CShowBLView&) = delete;

  // methodId: the method to show, or -1 for what is being rung.
  void Init(int methodId);
  // The main window is being closed: the view closes instead.
  void OnPreviewClose() { ClosePreview(); }
  // Puts the document back as it was and ends the full-window mode. The view is gone when
  // this returns.
  void ClosePreview();

  // Paints the part of the diagram in the clip box (in diagram coordinates: the window's
  // scroll position is added to its client coordinates).
  void OnDraw(IShowBLDC& dc, const CanvasRect& clip);
  void MeasureLayout(IShowBLDC& dc);

  // Input. False for keys left to the window's default handling.
  bool OnKeyDown(ShowBLKey key);
  void OnLButtonDblClk();
  // dragging: a mouse button or Shift or Ctrl is held.
  void OnMouseMove(int x, int y, bool dragging);
  // delta: the wheel's turn in 120ths of a notch, positive away from the user.
  void OnMouseWheel(int delta);
  // code: a ScrollCode; pos: the thumb position for the thumb codes.
  void OnScroll(bool horizontal, int code, int pos);
  void OnSize();

  // Read by the window and by tests.
  int ScrollX() const { return m_nScrollX; }
  int ScrollY() const { return m_nScrollY; }
  CanvasSize TotalSize() const { return m_sizeTotal; }
  int Style() const { return m_nStyle; }
  int FontIndex() const { return m_nFontIndex; }
  int LargeFontHeight() const { return g_ShowBLFontSizes[m_nFontIndex]; }
  int SmallFontHeight() const { return g_ShowBLFontSizes[m_nFontIndex - 1]; }
  bool IsMethodMode() const { return m_bMethodMode; }
  const std::string& Title() const { return m_strTitle; }
  int Rows() const { return m_nRows; }
  int LeadLength() const { return m_nLeadLength; }
  int RowsPerColumn() const { return m_nRowsPerColumn; }
  int PlainColumns() const { return m_nPlainColumns; }
  int Columns() const { return m_nColumns; }
  int ColumnWidth() const { return m_nColumnWidth; }
  int CharWidth() const { return m_nCharWidth; }
  int RowPitch() const { return m_nRowPitch; }
  int TitleHeight() const { return m_nTitleHeight; }
  bool MoreRows() const { return m_bMoreRows; }
  bool TrebleNotLeading() const { return m_bTrebleNotLeading; }
  const std::vector<std::string>& LeadNames() const { return m_leadNames; }
  // The rows of call lead i, in the order of LeadNames.
  const std::vector<std::string>& CallLeadRows(int i) const;

 private:
  // A composition of the shown method: five leads with the call (1 Bob, 2 Single, 3 Call X,
  // 4 Call Y, 5 plain) in the first or the second. Its CompID.
  int MakeCallComp(int call, bool bCallInFirstLead);
  // The rows around one call of the method into out; false when the call falls beyond them.
  bool BuildCallLead(int call, int start, int every, const std::string& notation,
                     std::vector<std::string>* out);
  void DeleteComp(int compID);

  void DrawPlainColumn(IShowBLDC& dc, int column, int x, int y);
  void DrawCallColumn(IShowBLDC& dc, int lead, int x, int y);
  void DrawRowTexts(IShowBLDC& dc, const std::vector<std::string>& rows, int first, int end,
                    int x, int y);
  void DrawBellPath(IShowBLDC& dc, const std::vector<std::string>& rows, int rowsEnd,
                    int rowStart, int x, int y, int count);
  void DrawGrid(IShowBLDC& dc, int rowStart, int x, int y, int rows);
  void DrawLeadEndPlaces(IShowBLDC& dc, int rowStart, int x, int y, int rows, int traceIndex);
  void DrawLeadEndLine(Canvas& dc, int x, int y);

  const CMethod* Method() const;
  const std::string& RowLine(const std::vector<std::string>& rows, int row) const;
  // The place (character index) of the bell among the bells of the line, -1 when absent.
  int PlaceOf(const std::string& line, char bell) const;
  bool IsLeadEnd(const std::string& line) const;
  void Relayout();
  void SetScrollSizes(int width, int height);
  void ScrollTo(int x, int y);
  void UpdateScrollBars();

  IShowBLWindow& m_wnd;
  CVesk3Doc& m_doc;
  CProfile& m_profile;
  const std::vector<std::string>* m_pRows;  // the document's row lines
  std::vector<std::string> m_bobRows, m_singleRows, m_callXRows, m_callYRows;
  std::vector<std::string> m_leadNames;
  std::vector<const std::vector<std::string>*> m_pCallLeadRows;
  int m_nMethodID = -1;  // the method shown, or in composition mode its first; -1 none
  int m_nCompID = -1;
  int m_nShownCompID = -1;
  int m_nFirstMethodID = -1;
  int m_nRows = 0;
  int m_nBells = 0;
  int m_nRowBells = 0;  // the bells of the rows shown
  int m_nMethodBells = 0;
  int m_nCallLeads = 0;
  int m_nRowPitch = 1;
  int m_nHalfTextHeight = 0;
  int m_nTextHeight = 1;
  int m_nColumnWidth = 1;
  int m_nRowsPerColumn = 1;
  int m_nLeadLength = 2;
  int m_nColumns = 1;
  int m_nPlainColumns = 1;
  bool m_bMoreRows = false;
  int m_nFontIndex = 3;
  bool m_bRelayout = true;
  std::string m_strTitle;
  std::string m_strMethodName;
  int m_nTitleWidth = 0, m_nTitleHeight = 0;
  int m_nCharWidth = 1;
  int m_nSmallTextHeight = 0, m_nSmallCharWidth = 0;
  bool m_bDragging = false;  // a drag's last point is in m_ptDrag
  int m_ptDragX = -1, m_ptDragY = -1;
  bool m_bMethodMode = false;
  bool m_bTrebleNotLeading = false;
  int m_nStyle = 0;
  CLineColour m_lineColour;
  int m_nSavedHelpId = 0;
  bool m_bClosed = false;
  CanvasSize m_sizeTotal;
  int m_nScrollX = 0, m_nScrollY = 0;
};
