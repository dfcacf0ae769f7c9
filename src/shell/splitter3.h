#pragma once
// The rules of the main window's three columns (methods pane, bells view, rows pane). Until the
// rows pane first sets its width the columns behave as any splitter's. From then on the
// widths are recorded, and each layout changes one thing against the record: a new window
// width goes to the bells view; dragging the first bar moves width between the methods pane
// and the bells view; dragging the second, between the bells view and the rows pane; a new
// rows-pane width is taken from the bells view. So the outer panes keep their widths when the
// window is resized, and a window squeezed below its minimum (which the toolkit then lays out
// as best it can) gets the recorded columns back when it widens: only a drag of a bar is the
// ringer's choice of widths.

#include <array>

class CSplitter3 {
 public:
  using Widths = std::array<int, 3>;
  // What moved since the last layout besides the window's width.
  enum class Moved { Nothing, FirstBar, SecondBar };

  virtual ~CSplitter3() = default;

  // Records the client width and the three column widths; returns the client width.
  virtual int RecordSizes(int clientWidth, const Widths& columns);
  // The narrowest the window may become: 0 before the first record, else the recorded
  // outer columns and 50 pixels of bells view.
  virtual int GetMinWidth() const;
  // The column widths to lay out, given the window's client width, the columns as they stand
  // and the bar the user dragged, if any. Unchanged before the first record; afterwards the
  // record, each column at 0 or more.
  virtual Widths RecalcLayout(int clientWidth, Widths columns, Moved moved);
  // The rows pane asks for a new width: records on the first call, then lays out.
  Widths SetBlueLineWidth(int clientWidth, Widths columns, int width);

  bool IsRecorded() const { return m_bRecorded; }

  int m_nRecordedWidth = 0;
  Widths m_nRecordedCol{};
  bool m_bRecorded = false;
};
