#pragma once
// The logic of the ringing-chamber view (the bells view). Its window lives in ringing/ui;
// this class holds the state and does the work, headless. This file covers the timers: every
// WM_TIMER_EVENT posted to the view arrives in OnTimerTick and goes to its handler.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bell_chars.h"
#include "platform/canvas.h"
#include "platform/document.h"
#include "platform/picture_cache.h"
#include "platform/timer_service.h"
#include "platform/ui_poster.h"
#include "ringing/bells_layout.h"
#include "ringing/bells_view_window.h"
#include "ringing/doc_links.h"
#include "ringing/movie_queue.h"
#include "ringing/picture_set.h"
#include "ringing/striking_controls.h"
#include "ringing/stroke_clock_document.h"

class CBellsView : public CView, public MessageTarget {
 public:
  CBellsView();            // InitTimers
  ~CBellsView() override;  // StopTimers; no tick reaches the view after it has gone

  // Publishes the view as the target of the timer and port posts, then the first update.
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, long lHint, uintptr_t pHint) override;
  void OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;

  // The WM_TIMER_EVENT handler: runs the first handler whose bit is set in the user value and
  // counts the tick as handled exactly once, whatever happened. Returns 0.
  intptr_t OnTimerTick(uintptr_t wParam, intptr_t lParam);

  void InitTimers();
  void StopTimers();  // ends every timer of the view, not just the stroke timer
  virtual void KillStrokeTimer();

  // The stroke clock (UI thread).
  bool m_bRinging = false;    // a stroke timer is set
  int m_nBaseInterval = 300;  // ms between blows
  int m_nInterval = 1;        // interval of the stroke timer last set
  TimerId m_nStrokeTimer = 0;
  bool m_bPeriodicTimer = false;
  bool m_bSkipTick = false;  // ignore the next stroke tick
  // The voice pump of spoken call changes and the bell-swing animation.
  TimerId m_nVoiceTimer = 0;
  bool m_bVoiceTimerRunning = false;
  TimerId m_nMovieTimer = 0;
  // The GetTimeMs time at which the tick being handled was posted.
  uint32_t m_dwTickPosted = 0;

  // The computer's striking controls: two sets of a record per bell, of which one is current.
  // The Striking Controls dialog edits these members directly; nothing stores them in a file.
  BellStrikingControls m_StrikingSetA[kStrikingSetBells];
  BellStrikingControls m_StrikingSetB[kStrikingSetBells];
  bool m_bUseSetA = true;
  bool m_bAllOnA = false, m_bAllOnB = false;    // every bell gets its error, On or not
  bool m_bAllOffA = false, m_bAllOffB = false;  // no bell gets an error
  bool m_bLinkHBA = true, m_bLinkHBB = true;    // used by the dialog only
  // How far the blow just scheduled lies from its rhythmic time, percent of the base interval.
  int m_nStrokeOffset = 0;
  // The moving-ringers picture set is shown.
  bool m_bMovingRingers = false;

  // The pictures the clock reads: swing frames of a bell set (0: still pictures), the time of
  // one swing, how much of the swing a blow's sound waits for its picture (percent), and Key
  // Starts Bell Movement.
  int m_nSwingFrames = 0;
  int m_nSwingTime = 0;
  int m_nSoundDelayPercent = 0;
  bool m_bMBellDelay = false;

  // --- The bell-swing animation (bells_view_movie.cpp). A 10 ms timer steps every swinging
  // bell whose next frame is due; the queue holds them in due order.
  CMovieQ m_movieQ;
  int m_nFramesPerSecond = 0;
  int m_nMovieTicks = 0;  // animation ticks handled
  int m_nSwingDir[kMaxBells];         // +1 up towards the balance at backstroke, -1 down
  double m_dFrameTime[kMaxBells];     // ms between the frames of the bell's swing
  uint32_t m_dwFrameDue[kMaxBells];   // when its next frame is due
  double m_dFrameDueFraction[kMaxBells];  // the part of a ms the due time leaves over
  int m_nBalancePause[kMaxBells];     // ropes: the hold at the balance, shrinking
  int m_nBalanceCount[kMaxBells];
  int m_nSettleCount[kMaxBells];      // ropes: ticks left to hold a frame near either end
  // Frame rate and swing time for the pictures, the number of bells and the speed; sets the
  // animation timer when none runs and tells the document its key-start delays. False with
  // still pictures or when no timer could be set (movement is then switched off).
  virtual bool StartMovieTimer();
  // Swing time x sound-delay percent while Key Starts Bell Movement is on, else 0 (ms).
  int GetSoundDelay() const;
  // Key Starts Bell Movement on or off, while the pictures move.
  void ToggleMBellDelay();
  // After a picture set was loaded and on every change of the options: the animation follows
  // the set's movement and its Params.txt (`oldFrames`: the swing frames of the set shown
  // before, 99 for moving ringers).
  void LoadMovementParams(int oldFrames);
  // The frames a bell swings through: its rope's, or the set's.
  int SwingFramesOf(int bell) const;
  // The computer's bell swings: it is its own bell and View/Bell Movement is on.
  bool ComputerBellSwings(int bell) const;

  // The stroke clock. It rings the document's rows, one blow per tick; ringing starts, pauses,
  // changes speed and stops on the document's hints.
  int m_nPlace = 0;  // place in the current row of the next blow
  bool m_bStopRequested = false;  // the next tick stops the ringing
  bool m_bFirstRow = false;       // the first row after Start sends no new-row hint
  int m_nRowStroke = 1;           // the row being measured is a handstroke row
  std::string m_strMeasuredRow, m_strPrevMeasuredRow;
  std::string m_strLastRow;  // the row that ended at the clock's last row end
  int m_nMeasuredBlows = 0;  // delayed blows counted in the measured row
  int m_nRowEndBell = -1;    // bell whose delayed sound closes the row
  int m_nStrikeStroke = 0;   // stroke (1 handstroke) of the blow handed to OnBellStruck
  uint32_t m_dwRowStart = 0, m_dwPrevRowStart = 0;  // expected first blows of the rows
  int m_nRowInterval = 0;  // from the last blow of a row to the first of the next, ms
  bool m_bRowTiming = false;
  uint32_t m_dwFirstRowStart = 0;
  bool m_bMeasureStriking = false;
  bool m_bStanding = false;
  int m_nStandCountdown = 0;
  int m_nLastCall = 0;  // call last shown or spoken (CallType)
  bool m_bCallNow = false;
  int m_nBellToFollow = -1;  // bell that the first person bell follows
  std::string m_strRowMarker;
  // Deadlines: of the stroke tick being handled, and of the next tick of the stroke timer.
  // Each blow is timed from its predecessor's deadline, so a late tick does not move the next.
  uint32_t m_dwTickDue = 0;
  uint32_t m_dwStrokeDue = 0;

  // The document the clock rings (none: the clock stands still).
  void SetClockDocument(IStrokeClockDocument* pDoc) { m_pClockDoc = pDoc; }
  IStrokeClockDocument* GetClockDocument() const { return m_pClockDoc; }

  virtual void UpdateStrokeInterval();
  virtual void ScheduleNextStroke(int bell, bool bHandRowStart);
  virtual void CalcRowInterval();
  virtual void InitRowTiming();
  virtual void OnRowStart();
  virtual void SoundComputerBell(int bell);
  virtual void SpeakCall(int call, bool bSpeak);
  virtual void SpeakCallChange();
  virtual void StandBells();
  virtual void OnRingingStopped();
  // Swing time x sound-delay percent while the pictures move, else 0.
  int GetSoundDelayPercent() const;
  uint32_t GetSwingDelay() const;

  void InitStrikingControls();  // every record reset, set A current; seeds the random source
  // The interval before the blow of this bell, in percent of the base interval (at least 1);
  // moves the running offset on, so it is asked once for every blow.
  virtual int GetStrokePercent(int bell);
  // Some bell of the stage has an offset or unsteadiness in either set.
  virtual bool HasBadStriking() const;
  // A sensor blow on this bell is accepted (current set).
  virtual bool IsExtBellEnabled(int bell) const;
  // The computer sounds this bell and swings its picture (current set).
  bool IsOwnBell(int bell) const;
  // The bell's record in the current set; nullptr for no bell.
  const BellStrikingControls* GetStrikingRecord(int bell) const;


  // The ringing chamber's pictures, where each bell stands, and the pictures scaled to the
  // size they are drawn at (bells_view_pictures.cpp).
  CPictureSet m_pictures;
  CBellsLayout m_layout;
  CPictureCache m_pictureCache;
  int m_nSettleFrames = 0;  // frames at each end of a swing in which the picture settles
  // Loads the set the options choose when it is not the one shown and takes over its swing
  // frames and picture size. True when the set shown has changed.
  bool LoadBellPictures();
  // The loaded set's strike point and settle frames, from the user's Params.txt (kept while
  // no set is loaded).
  void ReadPictureParams();
  // A rope or moving-ringer set is shown.
  bool IsMovingRingers() const { return m_pictures.IsMovingRingers(); }
  int BellToPosition(int bell) const { return m_layout.BellToPosition(bell, GetNumBells()); }
  int PositionToBell(int position) const { return m_layout.PositionToBell(position, GetNumBells()); }

  // --- The drawing of the chamber (bells_view_draw.cpp) and what it keeps and repaints
  // (bells_view_paint.cpp, bells_view_setup.cpp).
  // The window that shows the view (nullptr: none, nothing is repainted).
  void SetWindow(IBellsViewWindow* pWindow) { m_pWindow = pWindow; }
  // The window's text sizes in pixels, in the font it draws the view's text with.
  void SetFontMetrics(const LayoutFontMetrics& metrics) { m_layout.m_metrics = metrics; }
  // The client area's new size in pixels: the layout follows.
  void OnSize(int cx, int cy);
  // The width in pixels of the floating rows window at the view's right edge (0: not shown):
  // the striking strip ends where it begins.
  void SetStripNarrowing(int pixels);
  void RecalcLayout();
  // After a change of the number of bells or of the document: positions, pictures and sounds.
  void SetUpBells(bool bRedraw);
  // Paints the chamber: background, bells with their bars and texts, call text, caption and
  // the striking strip.
  void OnDraw(Canvas& dc);
  // The stroke (true: handstroke next) a bell's picture shows at rest; its place repaints when
  // forced or when movement is shown for its kind of bell (a person's or the computer's).
  virtual void SetBellPicture(int bell, bool handstrokeNext, bool bPerson, bool bForce);
  // Every bell (or only the computer's) down and at rest.
  virtual void ResetBellPictures(bool allBells);
  // The caption: a method's name for a MethodID, a status word for a CAPTION_ code.
  virtual void ShowCallText(int code, bool bSpeak);
  virtual void InvalidateCallText();
  // 0 Start, 1 Go (Rounds while the ringing cannot go into changes), 2 Rounds, 3 none.
  virtual void SetStartButtonState(int state);
  virtual void ShowScoresAfterRinging(bool show);
  // The Start button was pressed: Start, Go or Rounds, as its caption said.
  void OnStartButton();
  void InvalidateAll();
  void InvalidateAllBells();
  void ResetPersonBellPictures();
  // The bell at this drawing position is the one the first person's bell follows, shown.
  bool IsBellToFollow(int position);
  // The texts as drawn: the call text for a call (CallType), the caption for a caption code.
  std::string CallText(int call);
  std::string CaptionText(int code);
  // Forgets the marks of the striking strip and repaints it (a new row opens).
  void ClearStripMarks();
  // Repaints the places of the bell to follow shown before and of the one to follow now, when
  // the stroke clock has moved it on.
  void UpdateFollowHighlight();
  int m_nDrawnFollow = -1;
  const DeviceRect& CaptionRect() const { return m_rcCaption; }

  int m_nBellStroke[kLayoutPositions];  // per position: 1 when the bell's next blow is a handstroke
  int m_nSwingFrame[kMaxBells];         // per bell: the swing frame shown, -1 at rest
  int m_nDrawnCall = -1;
  int m_nCaptionCode = -1, m_nDrawnCaption = -1;
  bool m_bShowScores = false;  // each bell's score under it, after ringing
  bool m_bUseCache = true;     // bells are copied from the scaled pictures
  bool m_bRepaintBackground = false;
  uint32_t m_crStrike[kMaxBells];  // colour of each bell's last measured error
  int m_nStrikeSign[kMaxBells];    // its sign: -1 early, 0 on time, 1 late
  // A bell's mark in the striking strip: its symbol at x (logical), shown until the strip is
  // cleared for the next row.
  struct StripMark {
    bool pending = false;
    int x = 0, width = 0;
  };
  StripMark m_stripMarks[kMaxBells];
  int m_nRowMarkerX = 0, m_nMarkY = 0;  // logical
  int m_nStartButtonState = 0;
  // The hints that change what is drawn, and the pictures and layout at the first update.
  void OnDrawingHint(long lHint, uintptr_t pHint);
  void SetUpPictures();
  // The view's copies of the display switches, to tell which of them a layout hint changed.
  bool m_bBellMovementShown = true, m_bUserBellMovementShown = true, m_bStrikingDisplayShown = false;

  // --- People's blows and their measurement (bells_view_blows.cpp). A person's blow is heard
  // at the time of its key or sensor event; it moves the picture, goes into the striking record
  // with the place it was heard at, and is measured against the ideal time of its place.
  // Per bell: a blow more than half a row late, held to be measured at the next row start
  // (0 none).
  uint32_t m_dwPendingStrike[kMaxBells];
  // A person's blow (HINT_BELL_STRUCK): pHint 0 while its sound waits for the swing, else the
  // time it sounded.
  void OnPersonBlow(int bell, uintptr_t pHint);
  // t - base x (the bell's place in row, -1 when absent) - rowStart, in ms.
  int GetStrikeError(int bell, uint32_t rowStart, uint32_t t, const std::string& row) const;
  virtual void OnBellStruck(int bell, uint32_t time);
  virtual void RecordStrikeError(int bell, uint32_t time);
  virtual void FlushPendingStrikes();

  // --- The mouse (bells_view_mouse.cpp), in client pixels. A click on a bell makes it the
  // lead manual bell (in the crescent once the double-click time has passed, as a double
  // click only turns the drawing), a drag turns the circle, and while call changes are rung
  // by hand a click in rounds asks for a call change. The right button opens the Striking
  // Controls dialog on the bell. Every press that holds the mouse lets go of it again.
  int m_nPressedBell = -1;
  bool m_bMouseHeld = false;
  bool m_bCursorSaved = false;
  TimerId m_nClickTimer = 0;
  int m_nStrikingDialogBell = 0;  // the bell the Striking Controls dialog opens on
  int HitTestBell(int x, int y) const;
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk(int x, int y);
  void OnRButtonDown(int x, int y);
  // The mouse was taken away (another window, a dialog): nothing stays pressed.
  void OnCaptureChanged();
  virtual void RotateBellsByMouse(int bell);
  // The bell shown first in the circle or crescent; with bSetLeadBell also the lead manual bell.
  void SetCircleRotation(int bell, bool bSetLeadBell);
  // Ctrl+B: asks for the lead manual bell.
  void ChooseLeadManualBell();
  // The Striking Controls dialog was closed by OK or Cancel.
  void OnStrikingDialogDone();
 protected:
  // What each tick does. The stroke clock, the delayed sounds, the animation and the mouse
  // build on these; until then a tick of theirs only counts.
  virtual void OnStrokeTick(uint32_t userValue);
  virtual void OnDelayedStrike(int code);
  virtual void OnMovieTick();
  virtual void OnClickTimer(int bell);
  // Calls out to the document, the sound and the striking review.
  virtual void OnSensorBlow(int bell);  // the document takes a sensor blow of this bell
  virtual bool IsSpeaking();            // a voice still plays; also services the voice queue
  virtual bool IsStrikingReviewOpen() const;
  // generation: the replay's, from the tick's user value.
  virtual void OnReplayTick(int generation);
  virtual void OnAutoStartDue();  // the document clears its pending flag and starts
  // What the striking reads of the ringing: the number of bells, whether the current row is a
  // handstroke row, and whether weighted moving ringers are shown.
  virtual int GetNumBells() const;
  virtual bool IsHandstrokeRow() const;
  virtual bool IsWeightedRingers() const;
  // The clock's reactions to the document's hints.
  void OnClockHint(long lHint, uintptr_t pHint);
  // (bells_view_sound.cpp) The bell sounds: built for the document's number of bells at the
  // first update and whenever that number changes, and again when the sound options change.
  void OnSoundHint(long lHint);
  int m_nSoundBells = 0;  // the number of bells the sounds were built for
  // What the clock asks of the drawing, the animation and the measurement of people's blows.
  virtual void StartBellSwing(int bell, bool handstrokeNext);
  virtual void RestBellSwing(int bell);  // the bell's swing frame back to rest
  virtual void TakeFocus();

 private:
  // The end of a row of the measured rows (the last delayed sound of a row).
  void OnMeasuredRowEnd();
  // -(running offset) x base / 100 while weighted moving ringers are shown, else 0.
  int WeightedCorrection(int strokeOffset) const;
  void SetDelayedStrike(int delay, uint32_t code);
  // Lets go of the mouse and of its pressed bell and cursor.
  void ReleaseMouseHold();
  void KillClickTimer();
  // The hints of the people's bells, Auto Start, the layout switches and the options.
  void OnPeopleHint(long lHint, uintptr_t pHint);
  void OnLayoutChanged();
  void OnOptionsChanged(uintptr_t pHint);
  IStrokeClockDocument* m_pClockDoc = nullptr;
  IBellsViewWindow* m_pWindow = nullptr;
  DeviceRect m_rcCaption;
  // Drawing one bell at its position, and the strip.
  void DrawBell(Canvas& dc, int position);
  void DrawStrikingStrip(Canvas& dc);
  void DrawBackground(Canvas& dc);
  void UpdateLayoutSwitches();
  class CVesk3Doc* Doc() const;
  // The link to the ringing document the view belongs to, once it has one.
  std::unique_ptr<IStrokeClockDocument> m_pDocLink;
  void LinkToDocument();
  // What the document asks of the view (moving ropes shown, Key Starts Bell Movement).
  std::unique_ptr<IDocBellsView> m_pDocBellsLink;
  int m_nOldSwingFrames = 0;       // the loaded set's movement before the last load
  bool m_bFirstUpdate = true;      // the view's links, pictures and prompts are not made yet
  bool m_bMovementRead = false;    // Key Starts Bell Movement has been read from the profile
  // One frame of a swinging bell; true when it is to be queued again.
  bool StepSwing(int bell, uint32_t now);
  void ScheduleFrame(int bell, double ms);
  void TellKeyStartDelays();
};

// The bells view, once it has had its first update.
extern CBellsView* g_pBellsView;
// A stroke tick is being handled (a message box inside it runs a nested message loop).
extern bool g_bInStrokeTick;
