#pragma once
// The striking review: a full-window view over the main window that shows the document's
// striking record one row per line (drawn by CStrikingReviewDrawing), with a dialog bar above
// it holding Open, Save As, Play, Done and the three filter lists. Choosing a bell, a kind of
// blow and a stroke keeps only the rows in which that bell made such a blow; Play rings the
// touch again from the highlighted row, each blow at its recorded gap from the one before.
//
// While the review is open the record is marked in use (the document refuses people's blows)
// and it is the target of the replay ticks that the bells view hands on. Everything it does on
// screen goes through IStrikingReviewWindow; the wx side lives in shell/ui. UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/timer_service.h"
#include "shell/text_scroll_view.h"
#include "striking/striking_replay.h"
#include "striking/striking_review_draw.h"
#include "striking/striking_review_filter.h"

class CVesk3Doc;

// The review's window: the drawing area, the dialog bar and the way out.
class IStrikingReviewWindow {
 public:
  virtual ~IStrikingReviewWindow() = default;
  virtual int GetClientWidth() = 0;
  // Marks the rectangle for repainting, without erasing it first.
  virtual void InvalidateRect(const CanvasRect& rc) = 0;
  // Paints what is marked, now.
  virtual void UpdateNow() = 0;
  virtual void TakeFocus() = 0;
  // The bell list: the bells (indexes) whose blows were measured, `selected` chosen (-1 none).
  virtual void SetBellList(const std::vector<int>& bells, int selected) = 0;
  // The blow-type and stroke lists filled with their first entries chosen, or left empty.
  virtual void SetFilterLists(bool filled) = 0;
  virtual void SetPlayCaption(const std::string& caption) = 0;
  // Save As and Play need rows.
  virtual void EnableRowCommands(bool enable) = 0;
  // The frame leaves its full-window mode and this window goes; called from the review's own
  // handlers, so the window goes once they have returned.
  virtual void CloseReview() = 0;
};

// The dialog bar's captions and the help topic of the review.
inline constexpr const char* kPlayCaption = "&Play";
inline constexpr const char* kStopCaption = "Sto&p";
inline constexpr int kStrikingReviewHelpId = 0x20000 + 167;
// A click this soon after the review or a file opened is the one that opened it.
inline constexpr uint32_t kReviewClickGuardMs = 1000;

class CStrikingView : public CTextScrollView, public IStrikingReplayTarget {
 public:
  CStrikingView(ITextScrollWindow& window, IStrikingReviewWindow& review, CVesk3Doc& doc);
  ~CStrikingView() override;

  void OnInitialUpdate() override;
  void OnDraw(ITextScrollDC& dc, int clipTop, int clipBottom) override;
  void DrawLine(ITextScrollDC& dc, int y, int index) override;
  // Ignored while replaying; a one-line step repaints where the new line joins its neighbour.
  void OnVScroll(int code, int pos) override;
  bool OnKeyDown(ScrollKey key) override;
  bool OnMouseWheel(int delta) override;
  void OnReplayTick(int generation) override;

  // Input. A character: c/d close, s Save As, o Open, p Play or Stop; false for the others.
  bool OnChar(char ch);
  void OnLButtonUp(int x, int y);
  void OnRButtonUp() { OnReplay(); }
  // Escape: stops a replay, else closes.
  void OnPreviewClose();
  // The dialog bar's lists: a bell (its index), a blow type and a stroke filter.
  void OnBellChosen(int bell);
  void OnTypeChosen(int type);
  void OnStrokeChosen(int stroke);

  void OnReplay();
  void OnSaveStriking();
  void OnRestoreStriking();
  void RebuildFilter();
  void CloseStrikingDisplay();

  // Read by the window and by tests.
  int Lines() const { return m_nLines; }
  int HeaderLines() const { return m_bSummary ? kHistogramLines + 1 : 1; }
  bool IsReplaying() const { return m_bReplaying; }
  bool HasSummary() const { return m_bSummary; }
  int AnalysedBell() const { return m_nBell; }
  int CurrentRow() const { return m_nCurrentRow; }
  int ReplayBlow() const { return m_nReplayBlow; }
  TimerId ReplayTimer() const { return m_nReplayTimer; }
  const StrikingFilter& Filter() const { return m_filter; }
  bool HasRows() const;
  // What the drawing is handed for the window's present size.
  StrikingReviewPaint PaintState();

 private:
  void StopReplay();
  void ReloadSounds(int nBells);
  void WorkOutLineStyles();

  CVesk3Doc& m_doc;
  IStrikingReviewWindow& m_review;
  CStrikingStats* m_pStats;
  int m_nCharWidth = 10;
  int m_nLines = 1;
  bool m_bSummary = false;
  int m_nOldHelpId = 0;
  int m_nBell = -1;
  int m_nStrokeFilter = STROKE_FILTER_BOTH;
  int m_nTypeFilter = BLOW_ANY;
  StrikingFilter m_filter;  // the rows shown and their sums while filtered
  uint32_t m_dwOpenTime = 0;
  int m_nSoundBells = 0;
  TimerId m_nReplayTimer = 0;
  int m_nReplayRow = 0;
  int m_nCurrentRow = 0;
  bool m_bReplaying = false;
  int m_nReplayBlow = 0;
  int m_nReplayGeneration = 0;  // ticks of other generations are stale
  bool m_bBandDrawn = false;    // the histogram band is drawn once in each paint
};
