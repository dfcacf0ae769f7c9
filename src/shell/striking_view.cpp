/*
 * Shows the document's striking record as a scrolling list: header lines (with a histogram band
 * when any bell has blows), then one line per row, optionally filtered by bell, stroke and blow
 * type. Replay rings the blows one at a time, each scheduling the next with a one-shot timer. The
 * timer carries a generation number, so that ticks from a stopped replay are ignored. The bell
 * sounds are rebuilt for the record's number of bells and restored for the document's when the
 * view goes. Save and Open pass the global line styles to the file code and back.
 */
#include "shell/striking_view.h"

#include <algorithm>
#include <ctime>

#include "options/options.h"
#include "platform/bell_chars.h"
#include "platform/clock.h"
#include "platform/write_protected.h"
#include "ringing/doc_file_links.h"
#include "ringing/line_colour.h"
#include "ringing/ringing_sound.h"
#include "ringing/timer_events.h"
#include "ringing/vesk3_doc.h"
#include "shell/line_fonts.h"
#include "striking/striking_files.h"
#include "sound/sound.h"

namespace {

constexpr int kTenorNoteToPitch = 45;  // tenor note 0 is the MIDI note 45
constexpr int kReviewLineHeight = 18;

// The drawing's font switch over the scrolling view's context.
class ReviewFonts : public IStrikingReviewFonts {
 public:
  // Keeps the view's own font so that turning the small font off restores it.
  ReviewFonts(ITextScrollDC& dc, const LineFont* viewFont) : m_dc(dc), m_pViewFont(viewFont) {}
  void UseSmallFont(bool small) override { m_dc.SelectFont(small ? &g_fontSmall : m_pViewFont); }

 private:
  ITextScrollDC& m_dc;
  const LineFont* m_pViewFont;
};

}  // namespace

CStrikingView::CStrikingView(ITextScrollWindow& window, IStrikingReviewWindow& review,
                             CVesk3Doc& doc)
    : CTextScrollView(window), m_doc(doc), m_review(review), m_pStats(&doc.m_strikingStats) {
  m_dwOpenTime = GetTimeMs();
  m_nOldHelpId = GetDocMainWindow().SetHelpId(kStrikingReviewHelpId);
  // Replay ticks reach the view through this global pointer; the destructor clears it.
  g_pStrikingView = this;
  // There is no line source: DrawLine draws each line, and m_nLines gives the count.
  SetLineSource(nullptr, &m_nLines);
}

CStrikingView::~CStrikingView() {
  StopReplay();
  // Sounds are rebuilt only when OnInitialUpdate changed them for a record of another bell count;
  // 0 means they were never set.
  if (m_nSoundBells != 0 && m_nSoundBells != m_doc.m_nBells) ReloadSounds(m_doc.m_nBells);
  m_pStats->m_bInUse = false;
  GetDocMainWindow().SetHelpId(m_nOldHelpId);
  // No replay tick may reach a review that has gone.
  if (g_pStrikingView == this) g_pStrikingView = nullptr;
}

bool CStrikingView::HasRows() const { return m_pStats->m_nRows > 0; }

// The tenor note for the given count is offset to a MIDI pitch, so note 0 becomes 45.
void CStrikingView::ReloadSounds(int nBells) {
  const COptions& options = m_doc.m_options;
  theSound.InitBells(nBells, options.GetBellSoundFile(),
                     options.GetTenorNote(nBells) + kTenorNoteToPitch);
}

// The first pass resets every bell to no trace and black. The second pass sets a style only for
// bells with at least one hand or back blow.
void CStrikingView::WorkOutLineStyles() {
  CLineColour colours(&m_doc);
  for (int b = 0; b < kMaxBells; ++b) {
    g_BellLineIndex[b] = -1;
    g_BellLineColour[b] = kColourBlack;
  }
  for (int b = 0; b < kMaxBells; ++b) {
    if (m_pStats->m_HandCount[b] < 1 && m_pStats->m_BackCount[b] < 1) continue;
    const int index = colours.TraceBellIndex(g_BellChars[b]);
    g_BellLineIndex[b] = index;
    // The treble takes its colour from the treble colour option; any other bell without a trace
    // index stays black.
    if (b == 0)
      g_BellLineColour[b] = TraceColourAt(m_doc.m_options.GetTrebleColour());
    else if (index >= 0)
      g_BellLineColour[b] = colours.TraceColour(index);
  }
}

void CStrikingView::OnInitialUpdate() {
  m_pStats->m_bInUse = true;
  // The first update takes the document's bell count as the one the sounds are built for.
  if (m_nSoundBells == 0) m_nSoundBells = m_doc.m_nBells;
  // A record of another number of bells (a file) is replayed on that many bells, at least the
  // fewest the sounds are built for.
  const int recordBells = m_pStats->m_nBells > 0 ? std::max(m_pStats->m_nBells, kMinBells) : 0;
  if (recordBells > 0 && recordBells != m_nSoundBells) {
    m_nSoundBells = recordBells;
    ReloadSounds(recordBells);
  }

  // Rows and the chosen bell are reset, because a restored record may differ entirely.
  m_nCurrentRow = 0;
  m_nBell = -1;
  m_bSummary = false;
  std::vector<int> bells;
  // The first bell with blows becomes the chosen bell. When no bell has blows there is no summary
  // band and m_nBell stays -1.
  for (int b = 0; b < kMaxBells; ++b) {
    if (m_pStats->m_HandCount[b] < 1 && m_pStats->m_BackCount[b] < 1) continue;
    m_bSummary = true;
    bells.push_back(b);
    if (m_nBell < 0) m_nBell = b;
  }
  // Only a live record works out its styles here; a restored record brings its styles from the
  // file.
  if (m_pStats->m_bLive) WorkOutLineStyles();
  m_review.SetBellList(bells, m_nBell);

  m_nStrokeFilter = STROKE_FILTER_BOTH;
  m_nTypeFilter = BLOW_ANY;
  SetLineSource(nullptr, &m_nLines);
  SetLineFont(&g_fontMedium, kReviewLineHeight);
  RebuildFilter();
  SetDrawAll(true);
  CTextScrollView::OnInitialUpdate();

  m_review.SetFilterLists(m_nBell >= 0);
  m_review.SetPlayCaption(m_bReplaying ? kStopCaption : kPlayCaption);
  m_review.EnableRowCommands(HasRows());
  m_review.TakeFocus();
  // Puts the current line at the bottom of the first page, or at the last line when the list is
  // shorter.
  SetCurrentLine(std::min(m_nLines - 1, GetLinesPerPage() - 1), true);
}

void CStrikingView::RebuildFilter() {
  m_filter = BuildStrikingFilter(*m_pStats, m_nBell, m_nStrokeFilter, m_nTypeFilter);
  // Unfiltered, every row of the record is a line.
  const int rows = m_filter.bFiltered ? static_cast<int>(m_filter.rows.size()) : m_pStats->m_nRows;
  m_nLines = HeaderLines() + rows;
  // After each rebuild the view returns to the first page.
  SetCurrentLine(std::min(m_nLines - 1, GetLinesPerPage() - 1), true);
  m_window.Invalidate(-1);
}

StrikingReviewPaint CStrikingView::PaintState() {
  StrikingReviewPaint p;
  p.pStats = m_pStats;
  p.pFilter = &m_filter;
  p.nCharWidth = m_nCharWidth;
  p.nLineHeight = GetLineHeight();
  p.nClientWidth = m_review.GetClientWidth();
  p.nClientHeight = m_window.GetClientHeight();
  p.nBottomLineTop = GetBottomLineTop();
  p.bSummary = m_bSummary;
  p.nBell = m_nBell;
  p.nStrokeFilter = m_nStrokeFilter;
  p.nCurrentRow = m_nCurrentRow;
  p.bReplaying = m_bReplaying;
  p.nReplayBlow = m_nReplayBlow;
  return p;
}

void CStrikingView::OnDraw(ITextScrollDC& dc, int clipTop, int clipBottom) {
  // Reset at each paint, so that the first band line drawn in this paint draws the whole band.
  m_bBandDrawn = false;
  CTextScrollView::OnDraw(dc, clipTop, clipBottom);
}

void CStrikingView::DrawLine(ITextScrollDC& dc, int y, int index) {
  Canvas* canvas = dc.GetCanvas();
  if (canvas == nullptr) return;
  // Each of the band's lines draws all of it; text drawn over itself would thicken.
  if (m_bSummary && index < kHistogramLines) {
    if (m_bBandDrawn) return;
    m_bBandDrawn = true;
  }
  // The paint state is built afresh for each line, so the drawing always sees the current filter
  // and replay position.
  const StrikingReviewPaint paint = PaintState();
  ReviewFonts fonts(dc, GetLineFont());
  CStrikingReviewDrawing(paint, *canvas, fonts).DrawLine(y, index);
}

// --- choosing

void CStrikingView::OnBellChosen(int bell) {
  // Choosing the bell already chosen does not rebuild. Focus goes back to the review either way,
  // so its keys keep working.
  if (bell != m_nBell) {
    m_nBell = bell;
    RebuildFilter();
  }
  m_review.TakeFocus();
}

void CStrikingView::OnTypeChosen(int type) {
  // Types outside the known range are ignored, as are strokes in OnStrokeChosen.
  if (type != m_nTypeFilter && type >= 0 && type < BLOW_TYPE_COUNT) {
    m_nTypeFilter = type;
    RebuildFilter();
  }
  m_review.TakeFocus();
}

void CStrikingView::OnStrokeChosen(int stroke) {
  if (stroke != m_nStrokeFilter && stroke >= 0 && stroke < kStrokeFilterCount) {
    m_nStrokeFilter = stroke;
    RebuildFilter();
  }
  m_review.TakeFocus();
}

void CStrikingView::OnLButtonUp(int x, int y) {
  // Clicks that arrive too soon after the review opens or reopens are ignored.
  if (GetTimeMs() - m_dwOpenTime < kReviewClickGuardMs) return;
  const int h = m_bSummary ? kHistogramLines : 0;
  const int n = LineFromPoint(x, y);
  m_nCurrentRow = 0;
  if (n > h) {
    // Line h + 1 is row 0, and a click on a line at or above h also selects row 0. When filtered,
    // the line indexes the filter's rows, and a line past the filter's end gives row 0.
    // Unfiltered, a click below the last row sets a row past the end; OnReplay clamps it.
    const int rowLine = n - h - 1;
    if (!m_filter.bFiltered)
      m_nCurrentRow = rowLine;
    else if (static_cast<std::size_t>(rowLine) < m_filter.rows.size())
      m_nCurrentRow = m_filter.rows[static_cast<std::size_t>(rowLine)];
  }
  m_window.Invalidate(-1);
}

// --- keys and scrolling

bool CStrikingView::OnChar(char ch) {
  switch (ch) {
    case 'c':
    case 'C':
    case 'd':
    case 'D': CloseStrikingDisplay(); return true;
    case 's':
    case 'S': OnSaveStriking(); return true;
    case 'o':
    case 'O': OnRestoreStriking(); return true;
    case 'p':
    case 'P': OnReplay(); return true;
    default: return false;
  }
}

bool CStrikingView::OnKeyDown(ScrollKey key) {
  // Up and Down go through this class's OnVScroll, so its trace redraw and replay guard apply.
  if (key == ScrollKey::Up) {
    OnVScroll(SB_LINEUP, 0);
    return true;
  }
  if (key == ScrollKey::Down) {
    OnVScroll(SB_LINEDOWN, 0);
    return true;
  }
  return CTextScrollView::OnKeyDown(key);
}

bool CStrikingView::OnMouseWheel(int delta) {
  // Any positive delta scrolls up one line, whatever its size.
  OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  return true;
}

void CStrikingView::OnVScroll(int code, int pos) {
  // While replaying, the replay alone moves the view.
  if (m_bReplaying) return;
  CTextScrollView::OnVScroll(code, pos);
  const int lh = GetLineHeight();
  const int width = m_review.GetClientWidth();
  // The trace lines that join the new line to its neighbour are drawn again.
  if (GetLastScrollCode() == SB_LINEUP) {
    m_review.InvalidateRect({0, 0, width, GetTopMargin(0) + 2 * lh});
  } else if (GetLastScrollCode() == SB_LINEDOWN) {
    const int bottom = GetBottomLineTop();
    m_review.InvalidateRect({0, bottom - lh, width, bottom + lh / 2});
  }
}

void CStrikingView::OnPreviewClose() {
  if (m_bReplaying)
    OnReplay();
  else
    CloseStrikingDisplay();
}

// --- replay

void CStrikingView::OnReplay() {
  if (m_bReplaying) {
    StopReplay();
    m_review.SetPlayCaption(kPlayCaption);
    m_window.Invalidate(-1);
    return;
  }
  // With no blows or no rows there is nothing to ring.
  if (m_pStats->m_nBlows < 1 || m_pStats->m_nRows < 1) return;
  // A filtered list is widened to both strokes and any type, so that the replay's row-by-row
  // scrolling follows the record's rows.
  if (m_filter.bFiltered) {
    m_review.SetFilterLists(true);
    m_nStrokeFilter = STROKE_FILTER_BOTH;
    m_nTypeFilter = BLOW_ANY;
    RebuildFilter();
  }
  m_nCurrentRow = std::clamp(m_nCurrentRow, 0, m_pStats->m_nRows - 1);
  m_nReplayRow = m_nCurrentRow;
  m_bReplaying = true;
  // Each start gets a new generation number, wrapping at kReplayGenerations; any earlier tick then
  // fails the test in OnReplayTick.
  m_nReplayGeneration = (m_nReplayGeneration + 1) % kReplayGenerations;
  m_nReplayBlow = RowFirstBlow(*m_pStats, m_nReplayRow);
  SetCurrentLine(m_nCurrentRow + HeaderLines(), true);
  m_review.SetPlayCaption(kStopCaption);
  m_review.UpdateNow();
  // The first blow is rung at once rather than by a timer.
  OnReplayTick(m_nReplayGeneration);
}

void CStrikingView::StopReplay() {
  m_bReplaying = false;
  // A tick already on its way belongs to the old generation and finds nothing to do.
  m_nReplayGeneration = (m_nReplayGeneration + 1) % kReplayGenerations;
  if (m_nReplayTimer != 0) KillTickTimer(m_nReplayTimer);
  m_nReplayTimer = 0;
}

void CStrikingView::OnReplayTick(int generation) {
  // Ticks for another generation, or arriving after a stop, do nothing.
  if (!m_bReplaying || generation != m_nReplayGeneration) return;
  m_nReplayTimer = 0;  // the one-shot that brought this tick has fired
  const int b = m_nReplayBlow;
  const int nBlows = m_pStats->m_nBlows;
  // A new touch (started by a switch on a port) ends the replay, as does a record that has
  // been cleared under it.
  if (m_doc.m_actions.m_bRinging || b < 0 || b >= nBlows) {
    StopReplay();
    m_review.SetPlayCaption(kPlayCaption);
    m_window.Invalidate(-1);
    return;
  }
  const CStrikingData& blow = m_pStats->m_Blows[static_cast<std::size_t>(b)];
  // A character that is no bell of the record's stage is passed over in silence.
  const int bell = BellIndex(blow.bell);
  if (bell >= 0 && bell < m_pStats->m_nBells) GetRingingSound().RingBell(bell, false, false, false);

  bool timerSet = false;
  if (b + 1 < nBlows) {
    // The delay comes from the time gap between this blow and the next.
    const uint32_t delay = ReplayDelay(blow.time, m_pStats->m_Blows[static_cast<std::size_t>(b) + 1].time);
    m_nReplayTimer = SetTickTimer(
        delay, MakeTimerUser(TE_REPLAY, static_cast<uint32_t>(m_nReplayGeneration)),
        TimerKind::OneShot);
    timerSet = m_nReplayTimer != 0;
  }
  // The row moves on once the next row's first blow has been rung. The base class's OnVScroll is
  // called directly because this class's override refuses while replaying.
  if (m_nReplayRow < m_pStats->m_nRows - 1 && RowFirstBlow(*m_pStats, m_nReplayRow + 1) <= b) {
    ++m_nReplayRow;
    CTextScrollView::OnVScroll(SB_LINEDOWN, 0);
  }
  // The blow just rung is shown at once.
  const int bottom = GetBottomLineTop();
  const int lh = GetLineHeight();
  m_review.InvalidateRect({6 * m_nCharWidth, bottom - lh / 2, m_review.GetClientWidth(), bottom + lh});
  m_review.UpdateNow();
  if (!timerSet) {
    // The last blow, or no timer to ring the next: the replay ends here.
    m_bReplaying = false;
    m_review.SetPlayCaption(kPlayCaption);
    m_window.Invalidate(-1);
  }
  // The blow index advances even after the last blow; a new replay resets it.
  ++m_nReplayBlow;
}

// --- files and closing

void CStrikingView::OnSaveStriking() {
  if (!MakeStrikingFolder(PromptIcon::Error)) return;
  // The time stamp serves as the default file name and is also passed to the save.
  const std::string stamp = StrikingStamp(static_cast<std::time_t>(std::time(nullptr)));
  DocFileDialogRequest request;
  request.bSave = true;
  request.strTitle = "Save As";
  request.strFolder = GetStrikingFolder();
  request.strFileName = stamp;
  request.strFilter = StrikingSaveFilter(*m_pStats);
  request.strDefaultExt = kStrikingDefaultExt;
  request.bOverwritePrompt = true;
  std::optional<std::string> path;
  do {  // a write-protected file is kept, and the dialog comes again
    path = GetDocFileDialogs().Run(request);
    if (!path) return;
  } while (RefuseWriteProtected(*path));
  StrikingLineStyles styles;
  // The current global styles go into the file with the record.
  std::copy_n(g_BellLineIndex, 24, styles.index);
  std::copy_n(g_BellLineColour, 24, styles.colour);
  SaveStrikingFile(*m_pStats, *path, stamp, styles);
  m_review.TakeFocus();
}

void CStrikingView::OnRestoreStriking() {
  // Repeats until the record is saved or the ringer answers No or Cancel; Yes saves and then
  // checks again.
  while (!m_pStats->m_bSaved) {
    const int answer = ShowPrompt(kStrikingNotSavedQuestion, PromptIcon::Warning,
                                  PromptButtons::YesNoCancel, "Warning", false);
    if (answer == IDCANCEL) return;
    if (answer == IDNO) break;
    OnSaveStriking();
    // Saved in another form, or not at all: asked again.
  }
  // The folder result is not checked; the open dialog is shown anyway.
  MakeStrikingFolder(PromptIcon::Warning);
  DocFileDialogRequest request;
  request.strTitle = "Open";
  request.strFolder = GetStrikingFolder();
  request.strFileName = "*.stk";
  request.strFilter = kStrikingOpenFilter;
  request.strDefaultExt = kStrikingDefaultExt;
  // Opening only reads: a write-protected file opens as any other.
  const std::optional<std::string> path = GetDocFileDialogs().Run(request);
  if (!path) return;
  StrikingLineStyles styles;
  std::copy_n(g_BellLineIndex, 24, styles.index);
  std::copy_n(g_BellLineColour, 24, styles.colour);
  // The callback lets the restore stop any replay. On failure the globals keep their styles.
  if (!RestoreStrikingFile(*m_pStats, *path, &styles, [this] {
        StopReplay();
        m_review.SetPlayCaption(kPlayCaption);
      }))
    return;
  std::copy_n(styles.index, 24, g_BellLineIndex);
  std::copy_n(styles.colour, 24, g_BellLineColour);
  // Re-run for the new record so that sounds, bell list and filters match it; the open time is
  // reset so the click guard applies again.
  OnInitialUpdate();
  m_dwOpenTime = GetTimeMs();
}

void CStrikingView::CloseStrikingDisplay() {
  // Stopping first kills any replay timer before the review closes.
  StopReplay();
  m_review.CloseReview();
}
