#pragma once
// The ringing document: everything that makes up the ringing. The current and next row, the
// text line of every row rung so far, who rings which bell, the conductor's pending requests,
// the counts of changes and time, the rewind history, and by value the options, the change
// engine, the striking record and the ringing flags. The bells view's stroke clock drives it: three places before
// the end of each row it asks for the next row (PrepareNextRow), and at the end of each row it
// lets the document step on (NextRow). The same row step, run in a loop without sound, makes
// a whole touch for the rows views (GenerateTouch). All on the UI thread.
//
// One class over several files, by job:
//   vesk3_doc.cpp            making and ending the document, number of bells, back to rounds
//   vesk3_doc_row_step.cpp   the row step, the next row in advance, what comes next, rewind
//   vesk3_doc_touch.cpp      silent generation of a whole touch
//   vesk3_doc_selection.cpp  choosing compositions and methods
//   vesk3_doc_go.cpp         start, stop, pause and Go, as far as the row step needs them
//   vesk3_doc_commands.cpp   the rest of the Ringing menu and the one-key conductor
//   vesk3_doc_calls.cpp      the calls and the speak modes
//   vesk3_doc_command_state.cpp  what every command shows (check mark, enabled), and dispatch
//   vesk3_doc_people.cpp     people's bells, as far as the row step needs them
//   vesk3_doc_edit.cpp       the Edit menu: methods and compositions of the collection
//
// Row lines. Line i of m_rows is row i of the ringing as the rows views show it: a mark ("-"
// Bob, "s" Single, "x" Call X, "y" Call Y, else " "), the row, and, once the next row has been
// made, a separator ("_" when the change to the next row completes a lead, else " ") and the
// short name of the method the next row switches to (up to three characters), or three
// blanks. Place p of the row is character p + 1.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "methods/changer.h"
#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "methods/rewind.h"
#include "options/options.h"
#include "platform/bell_chars.h"
#include "platform/document.h"
#include "platform/profile.h"
#include "striking/sp_striking_buffer.h"
#include "striking/striking_stats.h"
#include "ringing/doc_links.h"
#include "ringing/ringing_sound.h"
#include "ringing/ringing_actions.h"
#include "ringing/view_status.h"

// Caption codes of GetNextCaptionCode besides a MethodID (0 or more).
enum : int {
  CAPTION_NOTHING = -1,
  CAPTION_THATS_ALL = -10,
  CAPTION_STAND = -11,
  CAPTION_ROUNDS = -12,
  CAPTION_RESTART = -13,
  CAPTION_AUTO_START = -14,
};

// What a menu item, toolbar button or key shows of a command.
struct CommandState {
  bool handled = false;  // the document decides; else the framework's own handler does
  bool enabled = false;
  bool checked = false;
};

inline constexpr int kMaxTouchRows = 60000;  // what the rows views ask GenerateTouch for
inline constexpr int kRowLinesStep = 1500;   // m_rows grows by this many lines at a time

class CVesk3Doc : public CDocument, public IStrikingRecordOwner {
 public:
  // Builds every member, then the state of a document that has not rung (6 bells, rounds to
  // come, no collection yet) and fills g_TraceColours.
  explicit CVesk3Doc(CProfile& profile = GetProfile());
  // Writes the lead manual bell to the profile.
  ~CVesk3Doc() override;

  // --- the row step (vesk3_doc_row_step.cpp)
  // At the end of every row: flips the stroke, acts on the requests at a handstroke row, rings
  // the next change while in changes, adds the row line and saves a rewind point every
  // second row.
  virtual void NextRow();
  // Three places before the end of a row: makes the next row early while in changes, or at
  // the backstroke before the changes start.
  virtual void PrepareNextRow();
  // What the caption should show next: a CAPTION_ code or a MethodID.
  virtual int GetNextCaptionCode();
  // The call due within the next change; *now set when it is to be called out at this row.
  virtual CallType GetCallDue(int* now);
  virtual void SaveRewindPoint();
  // Continues from row line r. False, changing nothing, when no rewind point was saved for it.
  virtual bool RestoreRewindPoint(int rowLine);

  // --- the rows and the number of bells (vesk3_doc.cpp)
  virtual void ResetToRounds();
  // Clamped to 3..24 (a collection file may name any number of bells for call changes).
  virtual void SetNumberOfBells(int n);
  // Applies the stored lead manual bell when it is a bell of the ring (first new document).
  virtual void RestoreLeadManualBell();

  // --- a whole touch at once (vesk3_doc_touch.cpp)
  // Rings the selected touch silently into m_rows, up to maxRows rows. False, changing
  // nothing, when the composition cannot be rung.
  virtual bool GenerateTouch(int maxRows);

  // --- selection (vesk3_doc_selection.cpp)
  // previousRoundsStop: whether the composition selected before had a rounds stop of its own.
  virtual void SetComposition(CMethComp* pMethComp, int compID, bool previousRoundsStop);
  virtual void SelectComposition(int compID);
  virtual void SelectMethod(int methodID, bool notify);
  // index within the collection's compositions; out of range does nothing.
  virtual void DeleteComposition(int index);
  // The index chosen in the selection dialog; 0 without asking when there are fewer than two
  // to choose from; -1 on Cancel.
  virtual int ChooseComposition();
  virtual int ChooseMethod();
  virtual void UpdateSelectionDisplays();

  // --- start, stop and Go (vesk3_doc_go.cpp)
  // Starts or stops. Never starts while a full-window view covers the main window.
  virtual void OnRingingStart();
  virtual void OnRingingGo();     // toggles the Go request
  virtual void OnRingingPause();
  virtual void OnRingingResetStrikingRecords();
  virtual void CallGo();
  virtual bool CanGo();
  virtual bool IsAutoGoDue();
  virtual void EnableStart();
  // The striking review or the full-window blue line is open.
  bool IsFullWindowViewOpen() const { return m_strikingStats.m_bInUse || m_bBlueLineShown; }

  // --- the rest of the Ringing menu (vesk3_doc_commands.cpp). Each handler does its job
  // whatever the command's state: the row step, the keys and the switches call them directly.
  virtual void OnRingingAutoStart();
  virtual void OnRingingRounds();
  virtual void OnRingingBackToStart();
  virtual void OnRingingStand();
  virtual void OnRingingStopAtRounds();
  virtual void OnRingingStandAtRounds();
  virtual void OnRingingSilence();
  virtual void OnRingingResetConnections();
  virtual void OnRingingShowBlueLine();
  virtual void OnRingingKeyStartsBellMovement();
  // Whatever the conductor would do next; pressed again while that waits, it stops.
  virtual void DoNextAction();

  // --- calls and speak modes (vesk3_doc_calls.cpp)
  virtual void OnCallsBob();
  virtual void OnCallsSingle();
  virtual void OnCallsCallX();
  virtual void OnCallsCallY();
  virtual void OnCallsPlainLead();
  virtual void OnSpeakBellNumbers();
  virtual void OnSpeakBellPlaces();
  virtual void OnSpeakUserBellPlace();
  virtual void OnSpeakPlaceBell();

  // --- the Edit menu (vesk3_doc_edit.cpp)
  virtual void OnEditAddMethod();
  virtual void OnEditEditMethod();
  virtual void OnEditDeleteMethod();
  virtual void OnEditAddMethodComposition();
  virtual void OnEditAddCallChangeComposition();
  virtual void OnEditEditComposition();
  virtual void OnEditDuplicateComposition();
  virtual void OnEditDeleteComposition();

  // --- command state and dispatch (vesk3_doc_command_state.cpp)
  // Check mark and enabled state of a command (command_ids.h), from the document's state
  // alone, for menus, toolbars and keys alike.
  virtual CommandState GetCommandState(int id);
  // A command from a menu, toolbar button or key. One that is disabled now is dropped (a
  // toolkit may deliver a command it has not yet greyed). False when it is not the
  // document's.
  virtual bool OnCommand(int id);
  // The document carries the command out (OnCommand answers true for it).
  virtual bool HasCommand(int id) const;

  // --- the collection's file and the document's life (vesk3_doc_files.cpp)
  // The first time: the collection used last, else (and at every later File New) a new one
  // with the composition "Plain Course".
  virtual bool OnNewDocument();
  // Loads the collection; false, keeping the one there was, while ringing or when the file
  // is missing or not a good collection (each with its message).
  virtual bool OnOpenDocument(const std::string& path);
  virtual void DeleteContents();
  // Before the collection is closed: the options question (not during File New or Open), then
  // the question about a changed collection. False when the user cancelled.
  virtual bool SaveModified();
  virtual bool DoFileSave();
  virtual bool SaveCollectionAs();
  // A file chosen in File Open, named on the command line or dropped on the main window: the
  // questions, the open, and the path, recent-file list and caption that follow.
  virtual bool OpenDocumentFile(const std::string& path);
  // The same without the questions, for the collection named on the command line, which
  // opens before there is anything to ask about.
  virtual bool OpenAndRecord(const std::string& path);
  virtual void OnFileNew();
  virtual void OnFileOpen();
  virtual void OnFileSave();
  virtual void OnFileSaveAs();
  // Recent file n (1 to 4) of the program's list; one that fails to open leaves the list.
  virtual void OnFileMru(int n);
  // The Lowndes file of the striking since the last one, straight into the striking folder.
  virtual void WriteStrikingFile();
  const std::string& GetPathName() const { return m_strPathName; }

  // --- people's bells (vesk3_doc_people.cpp)
  virtual void SetLeadManualBell(int bell);
  virtual int GetLeadManualBell();
  virtual void ClearPersonBells(bool notify);
  // Once per row end, after the new row line.
  virtual void TickPersonBells();
  // At a handstroke row, for each bell (or place) with a call-change request.
  virtual void SwapCallChangeBell(int bellOrPlace);
  virtual bool AllBellsAtHandstroke(bool allBells);
  // (doc_person_bells.cpp) Who rings which bell, people's blows, call-change requests and
  // the automatic start.
  virtual bool MarkPersonBell(int bell);  // true when the computer had been ringing it
  virtual void TakePersonBell(int bell);  // a person takes the bell without a blow
  virtual bool IsPersonBell(int bell);
  virtual int GetFirstPersonBell();  // the lowest person bell of the ring, -1 none
  virtual void ResetStrokeFlags();
  virtual void SetKeyStartDelays(int maxMs, int activeMs);
  // A person struck the bell (a sensor when external, else a key). False when ignored.
  virtual bool OnPersonStrike(int bell, bool external);
  virtual bool RequestCallChange(int bellOrPlace);
  // The coming call change to show and speak, as bell numbers from 1 (0: the lead).
  virtual bool GetCallChangePair(int* a, int* b);

  // What the row reconstructor records into.
  CStrikingStats& GetStrikingRecord() override { return m_strikingStats; }
  int GetStrikingBells() const override { return m_nBells; }

  void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
  bool IsModified() const { return m_bModified; }

  // The members, in the order they are built.
  std::unique_ptr<CMethComp> m_pMethComp;  // replaced by a new one on File New and Open
  int m_nRewindRow = -1;                   // row line the next Start continues from, -1 none
  bool m_bHandstrokeNext[kMaxBells];       // per bell: its next blow is a handstroke
  std::vector<std::string> m_rows;         // the row lines; m_nRows of them in use
  int m_nRowParity = 1;  // 1 ringing, 0 generating: after which rows a rewind point is saved
  int m_nRows = 0;
  CRewind m_rewind;
  int64_t m_tStart = 0;    // wall-clock second at which the changes started
  int64_t m_nElapsed = 0;  // seconds since m_tStart
  int m_nChanges = 0;
  bool m_bHandstroke = true;  // the current row is a handstroke row; true while not ringing
  int m_nBells = 6;
  int m_nBellsNeeded = 3;
  std::string m_strRow;
  std::string m_strNextRow;  // the next row when made early, else empty
  CViewStatus m_viewStatus;
  COptions m_options;
  std::string m_strStartRow;  // where the changes began; Back To Start returns to it
  bool m_bInChanges = false;
  CRingingActions m_actions;
  CChanger m_changer;
  int m_nKeyStartDelay = 0;
  int m_nKeyStartDelayMax = 0;
  bool m_bSummaryWarned = false;
  bool m_bStandCalled = false;  // Stand called by the user, not the stand after coming round
  bool m_bRestartShown = false;
  bool m_bRoundsShown = false;
  bool m_bThatsAllCalled = false;
  bool m_bInFileCommand = false;
  bool m_bFirstNewDocument = true;
  CComp m_compClipboard;  // where Duplicate Composition builds its copy
  uint32_t m_dwAutoStartTime = 0;
  int m_nAutoStartBell = -1;
  bool m_bGoPressed = false;  // Go given since Start: no automatic Go
  int m_nRowsSinceStart = 0;
  int m_nPersonCountdown[kMaxBells];
  int m_nLeadManualBell = 0;
  bool m_bCameRound = false;
  int m_nRowsCapacity = 0;
  int m_nLowestPersonBell = -1;
  CStrikingStats m_strikingStats;  // its arrays are allocated once, when it is made
  CSPStrikingBuffer m_strikingBuffer;  // rows rebuilt from people's blows while not ringing
  bool m_bStrikingResetDeferred = false;
  bool m_bStartDisabled = false;
  bool m_bLastBlowExternal = false;
  bool m_bAutoStartPending = false;
  uint32_t m_nAutoStartTimer = 0;  // the automatic-start timer while it is pending
  // Ends a pending automatic start: Auto Start went off, or the ringing started otherwise.
  void CancelAutoStart();
  bool m_bRestartFromRewind = false;
  bool m_bBlueLineShown = false;  // the full-window blue line is open

 protected:
  // Wall-clock seconds (the progress Time and the limit on random touches).
  virtual int64_t CurrentTime();

 private:
  // Steps 4 and 5 of the row step; false when ringing stopped here.
  bool ActOnRequests();
  void StartChangesIfGoCalled();
  // What the change engine said about the change that made a row (nothing for a row it did
  // not make).
  struct RowMarks {
    CallType call = CALL_NONE;
    bool leadEnd = false;
    int newMethodID = -1;
  };
  // Step 6: rings the next row while in changes.
  RowMarks RingChanges();
  // Completes the previous row line and writes the line of m_strRow.
  void AddRowLine(const RowMarks& marks);
  static char MarkOfCall(CallType call);
  void EnsureRowCapacity(int lines);
  void ClearCallToggles();
  // Plays a prompt when the Go/Rounds/Stand prompts are on, Silence is off and the ringing
  // is not non-conducted.
  void PlayConductorPrompt(SoundPrompt prompt);
  bool IsRounds(const std::string& row) const;
  void StartRinging();
  void StopRinging();
  // The lowest-person-bell rule after a bell was taken.
  void NoteLowestPersonBell(int bell);
  // The place of a bell in the current row, -1 when it is no bell of the row.
  int PlaceOfBell(int bell) const;
  // Works out and sets the automatic start from one whole pull of dt ms ending with a blow.
  void ScheduleAutoStart(int bell, bool external, uint32_t dt);
  // Toggles one call (index into m_actions.m_bCall) and clears the other four.
  void ToggleCall(int index, CallType call);
  // Turns one speak mode over and the other three off.
  void ToggleSpeakMode(bool& mode);
  // Asks for the rows to go back to the start row (Rounds: to rounds) at the next handstroke.
  void RequestReturn(bool toRounds);
  bool CallEnabled(CallType call);
  void AddComposition(bool callChanges);
  bool IsCallToggled(CallType call) const;

  // Records the path and shows it in the caption; the recent-file list gets it, or the name
  // it was listed under.
  void SetPathName(const std::string& path, const std::string& listedAs = "");
  // Writes the collection to path; a failure is reported and changes nothing.
  bool DoSave(const std::string& path);

  CProfile& m_profile;
  std::string m_strPathName;  // the collection's file, empty for a new one
  bool m_bModified = false;
};
