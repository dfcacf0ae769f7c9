// The bell-swing animation in virtual time: the queue of waiting frames, the frame rate, each
// kind of swing walking its frames, sounds that wait for the picture, and the stand.

#include <cmath>

#include "platform/bell_chars.h"
#include "ringing/hints.h"
#include "ringing/movie_queue.h"
#include "ringing/ringing_actions.h"
#include "ringing/timer_events.h"
#include "stroke_clock_fixture.h"

namespace {

TEST(MovieQueue, KeepsBellsInDueOrder) {
  CMovieQ q;
  EXPECT_FALSE(q.IsNotEmpty());
  q.Insert(3, 50);
  q.Insert(1, 20);
  q.Insert(2, 50);  // same time as the 4th: after it
  q.Insert(0, 0);   // 0 is taken as 1
  EXPECT_EQ(q.DueOf(0), 1u);
  q.Insert(1, 60);  // moved, not queued twice
  EXPECT_EQ(q.PopDue(1), -1);  // due strictly before now only
  std::vector<int> order;
  for (int b = q.PopDue(100); b >= 0; b = q.PopDue(100)) order.push_back(b);
  EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 1}));
  EXPECT_FALSE(q.IsNotEmpty());
  q.Insert(5, 0xFFFFFFF0u);  // just before the clock wraps
  q.Insert(6, 5);            // just after
  q.Remove(7);               // not queued: nothing happens
  EXPECT_EQ(q.PopDue(10), 5);
  q.Remove(6);
  EXPECT_EQ(q.DueOf(6), 0u);
  EXPECT_FALSE(q.IsNotEmpty());
}

// Rounds on n bells for ever.
class RoundsDoc : public IStrokeClockDocument {
 public:
  explicit RoundsDoc(int n) : m_row(Rounds(n)) {
    for (bool& b : m_handNext) b = true;
  }
  int GetBells() const override { return static_cast<int>(m_row.size()); }
  const std::string& GetRow() const override { return m_row; }
  const std::string& GetNextRow() const override { return m_none; }
  bool IsHandstrokeRow() const override { return m_hand; }
  bool GetHandstrokeNext(int bell) const override { return m_handNext[bell]; }
  void SetHandstrokeNext(int bell, bool hand) override { m_handNext[bell] = hand; }
  bool IsPersonBell(int) override { return false; }
  int GetFirstPersonBell() override { return -1; }
  void ClearPersonBells(bool) override {}
  void ResetStrokeFlags() override {
    for (bool& b : m_handNext) b = true;
  }
  void PrepareNextRow() override {}
  void NextRow() override { m_hand = !m_hand; }
  int GetNextCaptionCode() override { return -1; }
  int GetCallDue(bool* now) override {
    *now = false;
    return 0;
  }
  bool GetCallChangePair(int*, int*) override { return false; }
  bool IsAtLeadEnd() override { return false; }
  bool IsCallChanges() override { return false; }
  void EnableStart() override {}
  CRingingActions& GetActions() override { return actions; }
  void SetStrikingInterval(int) override {}
  void OnSensorBlow(int) override {}
  void OnAutoStartDue() override {}
  void SendHint(long, uintptr_t) override {}
  CRingingActions actions;

 private:
  std::string m_row, m_none;
  bool m_hand = true;
  bool m_handNext[kMaxBells];
};

// A bells view that writes down each picture it is asked to show, with the frame and time.
class SwingView : public CBellsView {
 public:
  struct Shown {
    int bell, frame;
    uint32_t time;
  };
  std::vector<Shown> shown;
  int ringingStopped = 0;
  void SetBellPicture(int bell, bool hand, bool person, bool force) override {
    shown.push_back({bell, m_nSwingFrame[bell], GetTimeMs()});
    CBellsView::SetBellPicture(bell, hand, person, force);
  }
  void OnRingingStopped() override {
    ++ringingStopped;
    CBellsView::OnRingingStopped();
  }
  using CBellsView::StartBellSwing;
  using CBellsView::OnMovieTick;
  // The frames a bell showed, in order, each with when it was shown.
  std::vector<Shown> FramesOf(int bell) const {
    std::vector<Shown> out;
    for (const Shown& s : shown)
      if (s.bell == bell) out.push_back(s);
    return out;
  }
};

class BellSwing : public StrokeClockFixtureOf<SwingView> {
 protected:
  BellSwing() {
    view->SetClockDocument(&doc);
    options->SetPealTime(6, 180);
    options->SetHandstrokeGap(1.0f);
  }
  ~BellSwing() override { view.reset(); }  // before the document it rings
  // A bell set of `frames` swing frames (more than 20 swing like ropes) and its parameters.
  void ShowBellSet(int frames, int settle, int strikePercent) {
    view->m_nSwingFrames = frames;
    view->m_pictures.m_nSwingFrames = frames;
    view->m_nSettleFrames = settle;
    view->m_nSoundDelayPercent = strikePercent;
    view->UpdateStrokeInterval();
  }

  RoundsDoc doc{6};
};

TEST_F(BellSwing, FrameRateFollowsTheBellsAndTheSpeed) {
  struct Case {
    int bells, base, fps;
  } cases[] = {
      {6, 329, 15},   // 11 a second before the limit
      {12, 250, 15},  // 12 a second before the limit
      {8, 150, 23},   // 86 % of 150 / 3 = 43 ms
      {6, 100, 25},   // faster than the limit
      {16, 1, 25},    // an interval too short to time a frame
  };
  ShowBellSet(10, 0, 100);
  for (const Case& c : cases) {
    RoundsDoc d(c.bells);
    view->SetClockDocument(&d);
    view->m_nBaseInterval = c.base;
    ASSERT_TRUE(view->StartMovieTimer());
    EXPECT_EQ(view->m_nFramesPerSecond, c.fps) << c.bells << " " << c.base;
    EXPECT_EQ(view->m_nSwingTime, 10 * (1000 / view->m_nFramesPerSecond));
  }
  view->SetClockDocument(&doc);
}

TEST_F(BellSwing, EachSwingWalksItsFramesAndEndsInItsStillPicture) {
  ShowBellSet(10, 0, 100);
  view->m_nBaseInterval = 329;
  ASSERT_TRUE(view->StartMovieTimer());
  const double ft = 1000.0 / 15;
  // Up to the balance (the bell's next blow a backstroke), then down again.
  for (bool handNext : {false, true}) {
    view->shown.clear();
    const uint32_t t0 = clock.Now();
    doc.SetHandstrokeNext(2, handNext);
    view->StartBellSwing(2, handNext);
    Run(t0 + 1000);
    const auto frames = view->FramesOf(2);
    ASSERT_EQ(frames.size(), 10u) << handNext;
    for (std::size_t k = 0; k < frames.size(); ++k) {
      const int expected = handNext ? 8 - static_cast<int>(k) : static_cast<int>(k) + 1;
      EXPECT_EQ(frames[k].frame, expected) << handNext << " " << k;
      // Shown at the first 10 ms tick after it was due.
      const double due = t0 + (static_cast<double>(k) + 1) * ft;
      EXPECT_GE(frames[k].time, due) << k;
      EXPECT_LE(frames[k].time, due + 10) << k;
    }
    // The last step leaves the frames: the still picture of the stroke shows.
    EXPECT_EQ(view->m_nSwingFrame[2], handNext ? -1 : 10);
    EXPECT_FALSE(view->m_movieQ.IsNotEmpty());
  }
}

TEST_F(BellSwing, RopeSwingHoldsAtTheBalanceAndSettlesAtTheEnd) {
  ShowBellSet(30, 5, 70);
  view->m_nBaseInterval = 300;
  ASSERT_TRUE(view->StartMovieTimer());
  EXPECT_EQ(view->m_nSwingTime, 6 * 300);  // a whole row
  view->m_nSwingFrame[1] = 30;             // at the balance
  const uint32_t t0 = clock.Now();
  view->StartBellSwing(1, true);
  Run(t0 + 4000);
  const auto frames = view->FramesOf(1);
  ASSERT_EQ(frames.size(), 30u);
  for (std::size_t k = 0; k < frames.size(); ++k) EXPECT_EQ(frames[k].frame, 28 - static_cast<int>(k));
  EXPECT_EQ(view->m_nSwingFrame[1], -1);
  // Slow off the balance, quick through the middle, slow again as it settles.
  const auto gap = [&](std::size_t k) { return frames[k + 1].time - frames[k].time; };
  const double frameTime = 1800.0 / (29 + 10);
  EXPECT_GT(frames[0].time - t0, 2 * frameTime);  // held at the balance first
  EXPECT_LE(gap(14), frameTime + 10);
  EXPECT_GT(gap(27), 2 * frameTime);
  // The whole swing takes about the swing time.
  EXPECT_NEAR(static_cast<double>(frames.back().time - t0), 1800.0, 450.0);
}

TEST_F(BellSwing, MissedTicksAreSkippedAndTheSwingKeepsItsTime) {
  ShowBellSet(10, 0, 100);
  view->m_nBaseInterval = 329;
  ASSERT_TRUE(view->StartMovieTimer());
  const uint32_t t0 = clock.Now();
  view->StartBellSwing(4, false);
  // The window is behind for a quarter of a second: no animation tick comes.
  clock.Advance(250);
  view->OnMovieTick();
  // 250 ms into a swing of 66.7 ms frames: frame 3 is showing, and frame 4 is due on time.
  EXPECT_EQ(view->m_nSwingFrame[4], 3);
  EXPECT_EQ(view->m_movieQ.DueOf(4), t0 + 266u);
}

TEST_F(BellSwing, NoSwingWithoutASwingTime) {
  ShowBellSet(10, 6, 100);  // settle frames at both ends outnumber the frames
  ASSERT_TRUE(view->StartMovieTimer());
  EXPECT_EQ(view->m_nSwingTime, 0);
  view->StartBellSwing(0, false);
  EXPECT_FALSE(view->m_movieQ.IsNotEmpty());
  EXPECT_EQ(view->m_nSwingFrame[0], -1);
}

TEST_F(BellSwing, DelayedSoundIsStampedAtItsSwingsStrikeFrame) {
  ShowBellSet(10, 0, 60);
  const uint32_t start = clock.Now();
  view->OnUpdate(nullptr, HINT_RINGING_STARTED, 0);
  const uint32_t base = static_cast<uint32_t>(view->m_nBaseInterval);
  ASSERT_EQ(base, 329u);
  ASSERT_EQ(view->m_nSwingTime, 660);
  const uint32_t delay = view->GetSwingDelay();  // 396 ms
  // The UI thread is 12 ms behind every tick.
  Run(start + base + 800, [] { return 12u; });
  ASSERT_FALSE(sound.blows.empty());
  EXPECT_EQ(sound.blows[0].bell, 0);
  const uint32_t struck = start + base + delay;  // its tick's time plus the wait
  EXPECT_EQ(sound.blows[0].stamp, struck);
  // At that moment the picture shows the frame the strike point falls in.
  const double ft = 1000.0 / 15;
  const int strikeFrame = static_cast<int>(delay / ft);
  int showing = -1;
  for (const auto& s : view->FramesOf(0))
    if (static_cast<int32_t>(s.time - struck) <= 0) showing = s.frame;
  EXPECT_EQ(showing, strikeFrame);
}

TEST_F(BellSwing, AnimationTimerRunsFromStartUntilStillPicturesAreLoaded) {
  ShowBellSet(10, 0, 100);
  EXPECT_EQ(view->m_nMovieTimer, 0u);
  view->OnUpdate(nullptr, HINT_RINGING_STARTED, 0);
  const TimerId timer = view->m_nMovieTimer;
  ASSERT_NE(timer, 0u);
  EXPECT_EQ(timers.Find(timer)->kind, TimerKind::Periodic);
  Run(clock.Now() + 1000);
  view->OnUpdate(nullptr, HINT_SPEED_CHANGED, 0);
  view->OnUpdate(nullptr, HINT_RINGING_STOPPED, 0);
  Run(clock.Now() + 2000);
  EXPECT_EQ(view->ringingStopped, 1);
  view->OnUpdate(nullptr, HINT_RINGING_STARTED, 0);
  EXPECT_EQ(view->m_nMovieTimer, timer);  // the same timer all along
  EXPECT_TRUE(timers.IsActive(timer));
  const int ticks = view->m_nMovieTicks;
  EXPECT_GT(ticks, 250);
  // A set without movement ends it, and the bells come to rest.
  view->m_nSwingFrames = 0;
  view->LoadMovementParams(10);
  EXPECT_EQ(view->m_nMovieTimer, 0u);
  EXPECT_FALSE(timers.IsActive(timer));
  EXPECT_FALSE(view->m_movieQ.IsNotEmpty());
  EXPECT_EQ(view->m_nSwingTime, 0);
  for (int b = 0; b < kMaxBells; ++b) EXPECT_EQ(view->m_nSwingFrame[b], -1);
}

TEST_F(BellSwing, StandWaitsForTheSwingingBellsThenStops) {
  ShowBellSet(10, 0, 100);
  const uint32_t start = clock.Now();
  view->OnUpdate(nullptr, HINT_RINGING_STARTED, 0);
  Run(start + 3 * 329);
  view->OnUpdate(nullptr, HINT_RINGING_STOPPED, 0);
  while (!view->m_bStanding) Run(clock.Now() + 10);
  EXPECT_TRUE(view->m_movieQ.IsNotEmpty());  // the last bells still swing
  EXPECT_EQ(view->ringingStopped, 0);
  Run(clock.Now() + 1000);
  EXPECT_EQ(view->ringingStopped, 1);
  EXPECT_FALSE(view->m_bStanding);
  EXPECT_FALSE(view->m_movieQ.IsNotEmpty());
}

TEST_F(BellSwing, KeyStartsBellMovementOnlyWhilePicturesMove) {
  view->ToggleMBellDelay();  // still pictures: nothing to switch
  EXPECT_FALSE(view->m_bMBellDelay);
  ShowBellSet(10, 0, 60);
  view->m_nBaseInterval = 329;
  ASSERT_TRUE(view->StartMovieTimer());
  EXPECT_EQ(view->GetSoundDelay(), 0);
  view->ToggleMBellDelay();
  EXPECT_TRUE(view->m_bMBellDelay);
  EXPECT_EQ(view->GetSoundDelay(), 660 * 60 / 100);
  view->m_nSwingFrames = 0;
  view->LoadMovementParams(10);
  EXPECT_FALSE(view->m_bMBellDelay);
  EXPECT_EQ(view->GetSoundDelay(), 0);
}

}  // namespace
