// The striking review's logic: what it offers when it opens, choosing rows, and the replay in
// virtual time, through the real timer path (one-shot ticks posted to the bells view's
// handle and handed on to the open review).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "../striking/review_record.h"
#include "full_window_fakes.h"
#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/fake_timer_service.h"
#include "platform/profile.h"
#include "platform/ui_poster.h"
#include "platform/user_prompts.h"
#include "ringing/doc_file_links.h"
#include "ringing/ringing_sound.h"
#include "ringing/timer_events.h"
#include "ringing/vesk3_doc.h"
#include "shell/striking_view.h"
#include "striking/striking_files.h"

namespace {

// Bells rung, with the time each sound is stamped with.
class SoundLog : public IRingingSound {
 public:
  SoundLog() { SetRingingSound(this); }
  ~SoundLog() override { SetRingingSound(nullptr); }
  void RingBell(int bell, bool, bool, bool) override { rung.emplace_back(bell, SoundStampMs()); }
  void PlayBellNumber(int, bool) override {}
  void PlayPrompt(SoundPrompt) override {}
  void SpeakCallChange(int, int) override {}
  bool IsSpeaking() override { return false; }
  void SetPan(int) override {}
  std::vector<std::pair<int, uint32_t>> rung;
};

// Stands for the bells view: replay ticks posted to it go to the open review.
class TickRouter : public MessageTarget {
 public:
  TickRouter() { g_hBellsView.store(GetHandle()); }
  ~TickRouter() override { g_hBellsView.store(0); }
  void OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg != WM_TIMER_EVENT || !(TimerUserBits(wParam) & TE_REPLAY)) return;
    EventTimeScope tick(static_cast<uint32_t>(lParam));
    if (g_pStrikingView) g_pStrikingView->OnReplayTick(TimerUserHighUnsigned(wParam));
  }
};

class StrikingViewTest : public ::testing::Test {
 protected:
  StrikingViewTest() {
    SetUiPoster(&queue);
    FillReviewRecord(doc.m_strikingStats);
  }
  ~StrikingViewTest() override { SetUiPoster(nullptr); }

  // Moves virtual time on a millisecond at a time, handling each tick as it is posted.
  void RunFor(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
      timers.Advance(1);
      queue.DrainAll();
    }
  }

  VirtualClock clock{5000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  TickRouter router;
  SoundLog sound;
  RecordingPrompts prompts;
  TempDir profileDir;
  CProfile profile{profileDir.File("vesk.ini")};
  CVesk3Doc doc{profile};
  FakeReviewScrollWindow scroll;
  FakeReviewWindow review;
};

TEST_F(StrikingViewTest, OpensOnTheMeasuredBellsWithTheHistogramsFirst) {
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  EXPECT_TRUE(doc.m_strikingStats.m_bInUse);
  EXPECT_EQ(g_pStrikingView, &view);
  EXPECT_EQ(review.bells, std::vector<int>{1});
  EXPECT_EQ(review.selected, 1);
  EXPECT_TRUE(review.listsFilled);
  EXPECT_TRUE(review.rowCommands);
  EXPECT_EQ(review.caption, kPlayCaption);
  EXPECT_TRUE(view.HasSummary());
  EXPECT_EQ(view.Lines(), 13 + 6);
  EXPECT_EQ(view.GetCurrentLine(), 18);  // all of it fits on the first page
}

TEST_F(StrikingViewTest, AFreeRingingRecordHasNoHistogramsAndNoFilters) {
  doc.m_strikingStats.Init(4, false);  // the statistics go, the blows stay
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  EXPECT_FALSE(view.HasSummary());
  EXPECT_TRUE(review.bells.empty());
  EXPECT_EQ(review.selected, -1);
  EXPECT_FALSE(review.listsFilled);
  EXPECT_EQ(view.Lines(), 1 + 6);
}

TEST_F(StrikingViewTest, ClosingClearsTheReviewAndItsRecordsUse) {
  {
    CStrikingView view(scroll, review, doc);
    view.OnInitialUpdate();
    EXPECT_TRUE(view.OnChar('D'));
    EXPECT_EQ(review.closes, 1);
    EXPECT_FALSE(view.OnChar('x'));
  }
  EXPECT_EQ(g_pStrikingView, nullptr);
  EXPECT_FALSE(doc.m_strikingStats.m_bInUse);
}

TEST_F(StrikingViewTest, AClickPicksTheRowShownThroughTheFilterAndPlayReplaysFromIt) {
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  view.OnStrokeChosen(STROKE_FILTER_BACK);  // bell 2's backstrokes: rows 1, 3 and 5
  ASSERT_EQ(view.Filter().rows, (std::vector<int>{1, 3, 5}));
  ASSERT_EQ(view.GetCurrentLine(), 15);
  // The second row line (line 14) stands one line above the bottom one.
  const int y = kReviewClientHeight - 2 * kReviewLineHeight + 1;
  clock.Advance(500);
  view.OnLButtonUp(0, y);
  EXPECT_EQ(view.CurrentRow(), 0) << "the click that opened the review does not count";
  clock.Advance(600);
  view.OnLButtonUp(0, y);
  EXPECT_EQ(view.CurrentRow(), 3);

  const int resets = review.listResets;
  view.OnReplay();
  EXPECT_FALSE(view.Filter().bFiltered);
  EXPECT_EQ(review.listResets, resets + 1);
  EXPECT_EQ(review.caption, kStopCaption);
  ASSERT_FALSE(sound.rung.empty());
  EXPECT_EQ(sound.rung[0].first, BellIndex(kReviewRows[3][0]));
  EXPECT_EQ(view.GetCurrentLine(), 3 + 13);
}

TEST_F(StrikingViewTest, EveryBlowRingsAtItsRecordedGapFromTheOneBefore) {
  const CStrikingStats& stats = doc.m_strikingStats;
  // Two blows at the same time sound 1 ms apart.
  doc.m_strikingStats.m_Blows[10].time = stats.m_Blows[9].time;
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  view.OnLButtonUp(0, 0);  // too soon: row 0 stays
  view.OnReplay();
  RunFor(3000);
  ASSERT_EQ(sound.rung.size(), static_cast<std::size_t>(stats.m_nBlows));
  for (int i = 0; i < stats.m_nBlows; ++i) {
    EXPECT_EQ(sound.rung[i].first, BellIndex(stats.m_Blows[i].bell)) << i;
    if (i == 0) continue;
    const uint32_t gap = stats.m_Blows[i].time - stats.m_Blows[i - 1].time;
    EXPECT_EQ(sound.rung[i].second - sound.rung[i - 1].second, gap == 0 ? 1u : gap) << i;
  }
  EXPECT_FALSE(view.IsReplaying());
  EXPECT_EQ(review.caption, kPlayCaption);
  EXPECT_TRUE(timers.ActiveTimers().empty());
  EXPECT_EQ(view.GetCurrentLine(), 13 + 5) << "the view followed the replay to the last row";
}

TEST_F(StrikingViewTest, StoppingMidReplayLeavesNoTimerAndAStaleTickDoesNothing) {
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  view.OnReplay();
  RunFor(250);
  const std::size_t rung = sound.rung.size();
  ASSERT_GT(rung, 1u);
  view.OnPreviewClose();  // Escape while replaying stops it
  EXPECT_FALSE(view.IsReplaying());
  EXPECT_EQ(view.ReplayTimer(), 0u);
  EXPECT_TRUE(timers.ActiveTimers().empty());
  RunFor(3000);
  EXPECT_EQ(sound.rung.size(), rung);

  // A tick already posted when the replay stopped finds nothing to do, even once a new
  // replay runs.
  view.OnReplay();
  timers.Advance(100);  // posted, not yet handled
  ASSERT_GT(queue.Size(), 0u);
  view.OnReplay();  // stop
  view.OnReplay();  // and again from the start
  const std::size_t before = sound.rung.size();
  queue.DrainAll();
  EXPECT_EQ(sound.rung.size(), before);
  view.OnReplay();
  EXPECT_EQ(review.closes, 0);
}

TEST_F(StrikingViewTest, ANewTouchEndsTheReplay) {
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  view.OnReplay();
  RunFor(150);
  const std::size_t rung = sound.rung.size();
  doc.m_actions.m_bRinging = true;  // a switch started the bells
  RunFor(1000);
  doc.m_actions.m_bRinging = false;
  EXPECT_FALSE(view.IsReplaying());
  EXPECT_EQ(review.caption, kPlayCaption);
  EXPECT_TRUE(timers.ActiveTimers().empty());
  EXPECT_EQ(sound.rung.size(), rung);
}

TEST_F(StrikingViewTest, ClosingWhileReplayingKillsTheTimer) {
  {
    CStrikingView view(scroll, review, doc);
    view.OnInitialUpdate();
    view.OnReplay();
    RunFor(150);
    ASSERT_TRUE(view.IsReplaying());
    view.CloseStrikingDisplay();
    EXPECT_TRUE(timers.ActiveTimers().empty());
    timers.Advance(100);  // nothing left to fire
  }
  const std::size_t rung = sound.rung.size();
  timers.Advance(100);
  queue.DrainAll();
  EXPECT_EQ(sound.rung.size(), rung);
}

TEST_F(StrikingViewTest, AFigureThatIsNoBellOfTheStageIsReplayedSilently) {
  doc.m_strikingStats.m_Blows[1].bell = '9';
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  view.OnReplay();
  RunFor(3000);
  ASSERT_EQ(sound.rung.size(), static_cast<std::size_t>(doc.m_strikingStats.m_nBlows) - 1);
  EXPECT_EQ(sound.rung[1].first, BellIndex(doc.m_strikingStats.m_Blows[2].bell));
}

TEST_F(StrikingViewTest, ScrollingIsIgnoredWhileReplaying) {
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  view.OnVScroll(SB_LINEUP, 0);
  EXPECT_EQ(view.GetCurrentLine(), 17);
  view.OnReplay();
  const int line = view.GetCurrentLine();
  view.OnKeyDown(ScrollKey::Up);
  view.OnMouseWheel(120);
  EXPECT_EQ(view.GetCurrentLine(), line);
}

// A home of its own for the striking folder, and file dialogs that answer from a script.
class StrikingFilesTest : public StrikingViewTest, public IDocFileDialogs {
 protected:
  StrikingFilesTest() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
      if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);
    SetDocFileDialogs(this);
  }
  ~StrikingFilesTest() override {
    SetDocFileDialogs(nullptr);
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  }
  std::optional<std::string> Run(const DocFileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string InFolder(const std::string& name) { return GetStrikingFolder() + "/" + name; }

  TempDir home;
  std::vector<std::pair<std::string, std::string>> saved;
  std::deque<std::optional<std::string>> answers;
  std::vector<DocFileDialogRequest> requests;
};

TEST_F(StrikingFilesTest, OpenAsksUntilTheRecordIsSavedAsStkThenShowsTheFileRead) {
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  answers = {InFolder("touch.csv"), InFolder("touch.stk"), InFolder("touch.stk")};
  prompts.QueueAnswer(IDYES);  // save first: as .csv, which does not count
  prompts.QueueAnswer(IDYES);  // asked again: as .stk
  view.OnRestoreStriking();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_TRUE(requests[0].bSave);
  EXPECT_EQ(requests[0].strFolder, GetStrikingFolder());
  EXPECT_EQ(requests[0].strDefaultExt, "stk");
  EXPECT_FALSE(requests[2].bSave);
  EXPECT_EQ(requests[2].strFilter, kStrikingOpenFilter);
  const std::vector<std::string> texts = prompts.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kStrikingNotSavedQuestion)), 2);
  EXPECT_TRUE(std::ifstream(InFolder("touch.csv")).good());
  // What was read is shown afresh: a record from a file, the click that opened it ignored.
  EXPECT_FALSE(doc.m_strikingStats.m_bLive);
  EXPECT_TRUE(doc.m_strikingStats.m_bSaved);
  EXPECT_EQ(view.Lines(), 13 + 6);
  clock.Advance(500);
  view.OnLButtonUp(0, kReviewClientHeight - 1);
  EXPECT_EQ(view.CurrentRow(), 0);
}

TEST_F(StrikingFilesTest, CancelAtTheQuestionOrABadFileLeavesTheRecordAsItWas) {
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  prompts.QueueAnswer(IDCANCEL);
  view.OnRestoreStriking();
  EXPECT_TRUE(requests.empty());

  std::ofstream(home.File("bad.stk")) << "1014\r\n24\r\n";
  answers = {home.File("bad.stk")};
  prompts.QueueAnswer(IDNO);
  view.OnRestoreStriking();
  EXPECT_TRUE(doc.m_strikingStats.m_bLive);
  EXPECT_EQ(doc.m_strikingStats.m_nRows, 6);
  EXPECT_EQ(prompts.Texts().back(), "Sorry, " + home.File("bad.stk") + " is not a valid striking file.");
}

// Save As never replaces a write-protected striking file: it is refused, and the dialog comes
// again.
TEST_F(StrikingFilesTest, SaveAsKeepsAWriteProtectedFileAndAsksAgain) {
  CStrikingView view(scroll, review, doc);
  view.OnInitialUpdate();
  ASSERT_TRUE(MakeStrikingFolder(PromptIcon::Error));
  const std::string kept = InFolder("kept.stk");
  std::ofstream(kept) << "old";
  ::chmod(kept.c_str(), 0444);
  answers = {kept, InFolder("new.stk")};
  prompts.Clear();
  view.OnSaveStriking();
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Vesk cannot write to that file."});
  EXPECT_EQ(requests.size(), 2u);
  std::stringstream text;
  text << std::ifstream(kept).rdbuf();
  EXPECT_EQ(text.str(), "old");
  EXPECT_TRUE(doc.m_strikingStats.m_bSaved);  // as new.stk
  ::chmod(kept.c_str(), 0644);
}

}  // namespace

