// The stroke clock in virtual time, ringing rows given by a scripted document.

#include <set>

#include "platform/bell_chars.h"
#include "ringing/hints.h"
#include "ringing/ringing_actions.h"
#include "ringing/timer_events.h"
#include "stroke_clock_fixture.h"

namespace {

// Plain hunt on n bells from rounds back to rounds.
std::vector<std::string> PlainHunt(int n) {
  std::vector<std::string> rows{Rounds(n)};
  std::string row = rows[0];
  for (int i = 0;; ++i) {
    const int from = i % 2 == 0 ? 0 : 1;
    for (int p = from; p + 1 < n; p += 2) std::swap(row[p], row[p + 1]);
    rows.push_back(row);
    if (row == rows[0]) return rows;
  }
}

// A document that rings a list of rows and then stops, as the ringing document stops after
// a touch comes round.
class ScriptedDoc : public IStrokeClockDocument {
 public:
  ScriptedDoc(CBellsView& view, std::vector<std::string> rows)
      : m_view(view), m_rows(std::move(rows)), m_row(m_rows[0]) {
    for (bool& b : m_handNext) b = true;
  }

  std::set<int> persons;
  std::vector<std::string> hints;  // new rows and places struck, in order
  std::vector<int> preparedAtRow;  // rows at which the next row was asked for
  int rowsStepped = 0;
  int callDue = 0;
  bool callNow = false;
  bool callChanges = false;
  CRingingActions actions;

  int GetBells() const override { return static_cast<int>(m_rows[0].size()); }
  const std::string& GetRow() const override { return m_row; }
  const std::string& GetNextRow() const override { return m_next; }
  bool IsHandstrokeRow() const override { return m_hand; }
  bool GetHandstrokeNext(int bell) const override { return m_handNext[bell]; }
  void SetHandstrokeNext(int bell, bool hand) override { m_handNext[bell] = hand; }
  bool IsPersonBell(int bell) override { return persons.count(bell) != 0; }
  int GetFirstPersonBell() override { return persons.empty() ? -1 : *persons.begin(); }
  void ClearPersonBells(bool) override { persons.clear(); }
  void ResetStrokeFlags() override {
    for (bool& b : m_handNext) b = true;
  }
  void PrepareNextRow() override { preparedAtRow.push_back(rowsStepped); }
  void NextRow() override {
    m_hand = !m_hand;
    if (m_at + 1 < m_rows.size()) {
      m_row = m_rows[++m_at];
      ++rowsStepped;
    } else {
      m_view.OnUpdate(nullptr, HINT_RINGING_STOPPED, 0);
    }
  }
  int GetNextCaptionCode() override { return -1; }
  int GetCallDue(bool* now) override {
    *now = callNow;
    return callDue;
  }
  bool GetCallChangePair(int* a, int* b) override {
    *a = 2;
    *b = 3;
    return true;
  }
  bool IsAtLeadEnd() override { return false; }
  bool IsCallChanges() override { return callChanges; }
  void EnableStart() override { ++startsEnabled; }
  void OnSensorBlow(int) override {}
  void OnAutoStartDue() override {}
  CRingingActions& GetActions() override { return actions; }
  void SetStrikingInterval(int ms) override { strikingInterval = ms; }
  void SendHint(long hint, uintptr_t) override {
    if (hint == HINT_NEW_ROW)
      hints.push_back("row");
    else if (PlaceOfHint(hint) >= 0)
      hints.push_back(std::to_string(PlaceOfHint(hint)));
  }

  int startsEnabled = 0;
  int strikingInterval = 0;

 private:
  CBellsView& m_view;
  std::vector<std::string> m_rows;
  std::size_t m_at = 0;
  std::string m_row, m_next;
  bool m_hand = true;
  bool m_handNext[24];
};

class StrokeClock : public StrokeClockFixture {
 protected:
  void Ring(std::vector<std::string> rows, int pealMinutes = 180, float gap = 1.0f) {
    doc = std::make_unique<ScriptedDoc>(*view, std::move(rows));
    options->SetPealTime(doc->GetBells(), pealMinutes);
    options->SetHandstrokeGap(gap);
    view->SetClockDocument(doc.get());
    start = clock.Now();
    view->OnUpdate(nullptr, HINT_RINGING_STARTED, 0);
  }

  // When each blow of rows that run without striking errors should sound: the first one base
  // interval after Start, each handstroke row but the first after a gap.
  std::vector<uint32_t> IdealTimes(int nRows) const {
    const int n = doc->GetBells();
    const uint32_t base = static_cast<uint32_t>(view->m_nBaseInterval);
    const uint32_t gap = static_cast<uint32_t>(options->GetHandstrokeGap() * base);
    std::vector<uint32_t> times;
    for (int r = 0; r < nRows; ++r)
      for (int p = 0; p < n; ++p) times.push_back(start + base * (r * n + p + 1) + gap * (r / 2));
    return times;
  }

  std::vector<uint32_t> Stamps() const {
    std::vector<uint32_t> s;
    for (const Blow& b : sound.blows) s.push_back(b.stamp);
    return s;
  }

  std::unique_ptr<ScriptedDoc> doc;
  uint32_t start = 0;
};

}  // namespace

TEST_F(StrokeClock, BaseIntervalFromThePealTime) {
  struct Case {
    int bells, minutes;
    float gap;
    int base;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {6, 180, 1.0f, 329},  // 10 800 000 / (2520 x 13)
      {8, 180, 1.0f, 254},  // 10 800 000 / (2500 x 17)
      {7, 180, 1.0f, 285},  // 7 bells count 2520 pulls like 6
      {6, 180, 0.5f, 342},
      {12, 60, 1.0f, 57},
      {3, 360, 0.0f, 1428},
      // A gap that could not time anything counts as none.
      {6, 180, nan, 357},
      {6, 180, inf, 357},
      {6, 180, -13.0f, 357},
  };
  for (const Case& c : cases) {
    Ring({Rounds(c.bells)}, c.minutes, c.gap);
    EXPECT_EQ(view->m_nBaseInterval, c.base) << c.bells << " bells, gap " << c.gap;
    EXPECT_EQ(doc->strikingInterval, c.base);
    view->OnUpdate(nullptr, HINT_PAUSED, 0);
  }
}

TEST_F(StrokeClock, PlainHuntRingsEveryBlowOnTimeOnOnePeriodicTimer) {
  const std::vector<std::string> rows = PlainHunt(6);  // 13 rows, rounds to rounds
  Ring(rows);
  const TimerId timer = view->m_nStrokeTimer;
  int skips = 0;
  bool skipping = false;
  while (view->m_bRinging && clock.Now() - start < 60000) {
    Run(clock.Now());
    if (view->m_bSkipTick && !skipping) ++skips;
    skipping = view->m_bSkipTick;
    if (view->m_bRinging) {
      EXPECT_EQ(view->m_nStrokeTimer, timer);
      EXPECT_TRUE(view->m_bPeriodicTimer);
    }
    timers.Advance(1);
    Deliver();
  }
  ASSERT_FALSE(view->m_bRinging);
  EXPECT_EQ(Stamps(), IdealTimes(13));
  // Bells in row order, strokes alternating by row.
  for (std::size_t k = 0; k < sound.blows.size(); ++k) {
    const std::size_t r = k / 6, p = k % 6;
    EXPECT_EQ(sound.blows[k].bell, BellIndex(rows[r][p])) << k;
    EXPECT_EQ(sound.blows[k].handstroke, r % 2 == 0) << k;
  }
  EXPECT_EQ(skips, 6);  // every handstroke row after the first skipped a tick
  EXPECT_EQ(doc->rowsStepped, 12);
  EXPECT_EQ(doc->preparedAtRow.size(), 13u);
  // Each row start after the first is expected where its first blow fell.
  const std::vector<uint32_t> ideal = IdealTimes(13);
  ASSERT_EQ(view->rowStarts.size(), 13u);
  for (int r = 1; r < 13; ++r) EXPECT_EQ(view->rowStarts[r - 1], ideal[r * 6]) << r;
  // Hints: places of every blow, a new row for every row but the first.
  EXPECT_EQ(std::count(doc->hints.begin(), doc->hints.end(), "row"), 12);
  EXPECT_EQ(std::vector<std::string>(doc->hints.begin(), doc->hints.begin() + 8),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "row", "0"}));
  // The blows were recorded at their times; the clock stopped and the Start button is back.
  ASSERT_EQ(view->struck.size(), 78u);
  EXPECT_EQ(view->struck[77].second, ideal[77]);
  EXPECT_EQ(view->ringingStopped, 1);
  EXPECT_EQ(view->startButton, 0);
  EXPECT_EQ(doc->startsEnabled, 1);
  EXPECT_TRUE(timers.ActiveTimers().empty());
}

TEST_F(StrokeClock, HalfBlowGapSetsOneShotsAtHandstrokeRows) {
  Ring(PlainHunt(6), 180, 0.5f);
  const uint32_t base = static_cast<uint32_t>(view->m_nBaseInterval);
  std::vector<uint32_t> oneShots;
  TimerId last = 0;
  while (view->m_bRinging && clock.Now() - start < 60000) {
    Run(clock.Now());
    if (view->m_bRinging && !view->m_bPeriodicTimer && view->m_nStrokeTimer != last)
      oneShots.push_back(timers.Find(view->m_nStrokeTimer)->delayMs);
    last = view->m_nStrokeTimer;
    timers.Advance(1);
    Deliver();
  }
  EXPECT_EQ(oneShots, std::vector<uint32_t>(6, base + base / 2));
  EXPECT_EQ(Stamps(), IdealTimes(13));
}

TEST_F(StrokeClock, LateUserInterfaceMovesNoBlow) {
  // Striking errors and a half-blow gap, so that most blows run on one-shot timers.
  view->m_StrikingSetA[2].nHandOffset = 20;
  view->m_StrikingSetA[4].nBackOffset = -15;
  view->m_StrikingSetA[5].bSight = 1;
  view->m_StrikingSetA[5].nHandOffset = 10;
  auto ringWith = [&](std::function<uint32_t()> uiDelay) {
    sound.blows.clear();
    Ring(PlainHunt(6), 180, 0.5f);
    const uint32_t t0 = start;
    Run(start + 60000, uiDelay);
    EXPECT_FALSE(view->m_bRinging);
    std::vector<uint32_t> rel;
    for (uint32_t s : Stamps()) rel.push_back(s - t0);
    return rel;
  };
  const std::vector<uint32_t> onTime = ringWith({});
  ASSERT_EQ(onTime.size(), 78u);
  unsigned seed = 1;
  for (uint32_t spread : {5u, 20u}) {
    EXPECT_EQ(ringWith([&] { return spread; }), onTime) << spread << " ms late";
    EXPECT_EQ(ringWith([&] { return ((seed = seed * 1103515245u + 12345u) >> 16) % (spread + 1); }),
              onTime)
        << "0.." << spread << " ms late";
  }
}

TEST_F(StrokeClock, OneShotIsShortenedByTheWholeLatenessOnce) {
  Ring({Rounds(6)});
  view->OnUpdate(nullptr, HINT_PAUSED, 0);
  struct Case {
    int late;
    uint32_t delay;
  };
  // Interval 300: a blow at 120 % of a 250 ms base.
  const Case cases[] = {{0, 300}, {30, 270}, {149, 151}, {150, 150}, {200, 150}, {-5, 300}};
  view->m_StrikingSetA[1].nHandOffset = 20;
  view->m_nBaseInterval = 250;
  for (const Case& c : cases) {
    view->m_bRinging = true;  // a one-shot tick being handled
    view->m_bPeriodicTimer = false;
    view->m_nStrokeOffset = 0;
    view->m_dwTickDue = clock.Now() - static_cast<uint32_t>(c.late);
    view->ScheduleNextStroke(1, false);
    ASSERT_FALSE(view->m_bPeriodicTimer);
    EXPECT_EQ(timers.Find(view->m_nStrokeTimer)->delayMs, c.delay) << c.late << " ms late";
    EXPECT_EQ(view->m_nInterval, 300);
    EXPECT_EQ(view->m_dwStrokeDue, clock.Now() + c.delay);
    view->KillStrokeTimer();
  }
}

TEST_F(StrokeClock, TickPostedLateIsMadeUpAtTheNextBlow) {
  view->m_StrikingSetA[1].nHandOffset = 20;  // so the treble's successor runs on a one-shot
  Ring({"123456", "214365"}, 180, 1.0f);
  const uint32_t base = static_cast<uint32_t>(view->m_nBaseInterval);
  Run(start + base);  // the treble, on the periodic timer
  ASSERT_FALSE(view->m_bPeriodicTimer);
  const uint32_t due = view->m_dwStrokeDue;
  EXPECT_EQ(due, start + base + base * 120 / 100);
  // The timer thread posts the second blow's tick 7 ms late, and the UI handles it 3 ms later;
  // the tick carries its deadline, so the blow still sounds on time.
  clock.Set(due + 7);
  timers.AdvanceTo(due + 7);
  clock.Advance(3);
  Deliver();
  EXPECT_EQ(sound.blows.back().stamp, due);
  // The third blow is back in the rhythm: one interval (80 %) after the second's deadline.
  EXPECT_EQ(view->m_dwStrokeDue, due + base * 80 / 100);
  EXPECT_EQ(timers.Find(view->m_nStrokeTimer)->deadline, due + base * 80 / 100);
}

TEST_F(StrokeClock, StopWaitsForTheNextTickAndPauseStopsAtOnce) {
  Ring({Rounds(6)});
  const uint32_t base = static_cast<uint32_t>(view->m_nBaseInterval);
  Run(start + 3 * base);
  ASSERT_EQ(sound.blows.size(), 3u);
  view->OnUpdate(nullptr, HINT_RINGING_STOPPED, 0);
  EXPECT_EQ(view->ringingStopped, 0);
  EXPECT_TRUE(view->m_bStopRequested);
  Run(start + 10 * base);
  EXPECT_EQ(sound.blows.size(), 3u);
  EXPECT_EQ(view->ringingStopped, 1);
  EXPECT_FALSE(view->m_bStopRequested);

  // Paused, then resumed from the place reached, then stopped while paused.
  sound.blows.clear();
  Ring({Rounds(6)});
  Run(start + 2 * base);
  view->OnUpdate(nullptr, HINT_PAUSED, 0);
  EXPECT_FALSE(view->m_bRinging);
  Run(start + 20 * base);
  EXPECT_EQ(sound.blows.size(), 2u);
  const uint32_t resumed = clock.Now();
  view->OnUpdate(nullptr, HINT_RESUMED, 0);
  Run(resumed + base);
  ASSERT_EQ(sound.blows.size(), 3u);
  EXPECT_EQ(sound.blows[2].bell, 2);
  EXPECT_EQ(sound.blows[2].stamp, resumed + base);
  view->OnUpdate(nullptr, HINT_PAUSED, 0);
  view->OnUpdate(nullptr, HINT_RINGING_STOPPED, 0);
  EXPECT_EQ(view->ringingStopped, 2);
}

TEST_F(StrokeClock, MovingPicturesStandBeforeTheRingingStops) {
  view->m_nSwingFrames = 12;
  Ring({Rounds(6)});
  Run(start + 2 * static_cast<uint32_t>(view->m_nBaseInterval));
  view->OnUpdate(nullptr, HINT_RINGING_STOPPED, 0);
  while (!view->m_bStanding) Run(clock.Now() + 10);
  EXPECT_FALSE(view->m_bRinging);
  // 3 x 12 animation ticks to go (one may have passed since).
  EXPECT_GE(view->m_nStandCountdown, 35);
  EXPECT_EQ(view->ringingStopped, 0);  // the animation stops it once the bells are at rest
  EXPECT_EQ(view->startButton, 1);
  // With no bell swinging, the ringing has stopped once the ticks have run out.
  Run(clock.Now() + 300);
  EXPECT_EQ(view->ringingStopped, 0);
  Run(clock.Now() + 100);
  EXPECT_EQ(view->ringingStopped, 1);
  EXPECT_FALSE(view->m_bStanding);
  EXPECT_EQ(view->startButton, 0);
}

TEST_F(StrokeClock, StandEndsAtOnceWithoutAnAnimationTimer) {
  view->m_nSwingFrames = 12;
  prompts.Clear();
  timers.SetRefuseNew(true);  // the animation timer cannot be set
  EXPECT_FALSE(view->StartMovieTimer());
  timers.SetRefuseNew(false);
  EXPECT_EQ(view->m_nMovieTimer, 0u);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"ERROR: Cannot set movie timer event!"});
  EXPECT_EQ(view->m_nSwingFrames, 0);  // movement is off: the bells ring with still pictures
  Ring({Rounds(6)});
  Run(start + 2 * static_cast<uint32_t>(view->m_nBaseInterval));
  view->OnUpdate(nullptr, HINT_RINGING_STOPPED, 0);
  Run(clock.Now() + static_cast<uint32_t>(view->m_nBaseInterval));
  EXPECT_FALSE(view->m_bStanding);
  EXPECT_EQ(view->ringingStopped, 1);
}

TEST_F(StrokeClock, RowCharacterThatIsNoBellMakesASilentBlow) {
  Ring({"123456", "12x756", "123456"});
  Run(start + 60000);
  EXPECT_FALSE(view->m_bRinging);
  std::vector<int> bells;
  for (const Blow& b : sound.blows) bells.push_back(b.bell);
  EXPECT_EQ(bells, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 4, 5, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(view->struck.size(), 16u);
  EXPECT_EQ(doc->rowsStepped, 2);
  // The silent places still count: the row after them is on time.
  EXPECT_EQ(sound.blows[10].stamp, IdealTimes(3)[12]);
}

TEST_F(StrokeClock, PeopleRingTheirOwnBells) {
  Ring(PlainHunt(6));
  doc->persons = {2};
  Run(start + 60000);
  for (const Blow& b : sound.blows) EXPECT_NE(b.bell, 2);
  EXPECT_EQ(sound.blows.size(), 78u - 13u);
  EXPECT_EQ(view->struck.size(), 78u - 13u);
  EXPECT_TRUE(doc->persons.empty());  // handed back when the ringing stopped
}

TEST_F(StrokeClock, ThreeBellsAskForTheNextRowAtTheFirstBlow) {
  Ring({"123", "213", "231", "321", "312", "132", "123"});
  const uint32_t base = static_cast<uint32_t>(view->m_nBaseInterval);
  Run(start + base);
  EXPECT_EQ(doc->preparedAtRow, std::vector<int>{0});
  Run(start + 60000);
  EXPECT_EQ(doc->preparedAtRow, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(StrokeClock, TickInsideATickIsDropped) {
  Ring({Rounds(6)});
  g_bInStrokeTick = true;  // as in a message box's loop inside a tick
  Run(start + static_cast<uint32_t>(view->m_nBaseInterval));
  g_bInStrokeTick = false;
  EXPECT_TRUE(sound.blows.empty());
  EXPECT_EQ(view->m_nPlace, 0);
  // The clock carries on with the next tick of its periodic timer.
  Run(start + 2 * static_cast<uint32_t>(view->m_nBaseInterval));
  EXPECT_EQ(sound.blows.size(), 1u);
}

TEST_F(StrokeClock, DelayedSoundsFollowTheSwingOfThePicture) {
  view->m_nSwingFrames = 12;
  view->m_nSoundDelayPercent = 50;  // the sound waits half the swing for the picture
  Ring({"123456", "214365", "123456"});
  // Start works out the swing: 12 frames at the frame rate of six bells at this speed.
  ASSERT_EQ(view->m_nSwingTime, 12 * (1000 / view->m_nFramesPerSecond));
  const uint32_t delay = view->GetSwingDelay();
  ASSERT_EQ(delay, static_cast<uint32_t>(view->m_nSwingTime) / 2);
  // A UI thread 9 ms behind does not make the delayed sounds late.
  Run(start + 60000, [] { return 9u; });
  ASSERT_EQ(sound.blows.size(), 18u);
  const std::vector<uint32_t> ideal = IdealTimes(3);
  for (std::size_t k = 0; k < 18; ++k) {
    EXPECT_EQ(sound.blows[k].stamp, ideal[k] + delay) << k;
    EXPECT_EQ(view->struck[k].second, ideal[k] + delay) << k;
  }
  // The measured rows moved on with the last delayed sound of each row.
  ASSERT_EQ(view->rowStarts.size(), 3u);
  EXPECT_EQ(view->rowStarts[0], ideal[5] + delay + static_cast<uint32_t>(view->m_nBaseInterval));
  EXPECT_EQ(view->log[0], "swing 0 B");
}

TEST_F(StrokeClock, BellNumbersAndPlacesAreSpokenUpToEightBells) {
  doc = nullptr;
  for (int n : {6, 8, 10}) {
    sound.spoken.clear();
    Ring({Rounds(n)});
    doc->actions.m_bSpeakBellNumbers = true;
    Run(start + 2 * static_cast<uint32_t>(view->m_nBaseInterval));
    view->OnUpdate(nullptr, HINT_PAUSED, 0);
    EXPECT_EQ(sound.spoken, n <= 8 ? (std::vector<std::string>{"number 1", "number 2"})
                                   : std::vector<std::string>{})
        << n;
  }
}

TEST_F(StrokeClock, CallsAreSpokenOnceUnlessCalledNow) {
  Ring({Rounds(6)});
  doc->callDue = 1;  // Bob
  view->SpeakCall(doc->callDue, true);
  view->SpeakCall(doc->callDue, true);
  EXPECT_EQ(sound.spoken, std::vector<std::string>{"prompt 7"});
  view->m_bCallNow = true;
  view->SpeakCall(2, true);
  view->SpeakCall(2, true);
  EXPECT_EQ(sound.spoken, (std::vector<std::string>{"prompt 7", "prompt 8", "prompt 8"}));
  doc->callChanges = true;  // a bob of call changes speaks the change, and starts the voice pump
  view->SpeakCall(1, true);
  EXPECT_EQ(sound.spoken.back(), "change 2 3");
  EXPECT_TRUE(view->m_bVoiceTimerRunning);
  options->SetNonConducted(true);
  sound.spoken.clear();
  view->SpeakCall(3, true);
  EXPECT_TRUE(sound.spoken.empty());
  EXPECT_EQ(view->m_nLastCall, 0);
}

TEST_F(StrokeClock, SpeedChangeTakesEffectAtTheNextBlow) {
  Ring({Rounds(6)}, 180);
  const uint32_t base = static_cast<uint32_t>(view->m_nBaseInterval);
  Run(start + 2 * base);
  const TimerId old = view->m_nStrokeTimer;
  options->SetPealTime(6, 120);  // 219 ms
  view->OnUpdate(nullptr, HINT_SPEED_CHANGED, 0);
  EXPECT_EQ(view->m_nBaseInterval, 219);
  EXPECT_EQ(doc->strikingInterval, 219);
  EXPECT_EQ(view->m_nStrokeTimer, old);  // the running timer keeps its period for one more blow
  Run(start + 3 * base);
  EXPECT_NE(view->m_nStrokeTimer, old);
  EXPECT_TRUE(view->m_bPeriodicTimer);
  Run(start + 3 * base + 2 * 219);
  ASSERT_EQ(sound.blows.size(), 5u);
  EXPECT_EQ(sound.blows[3].stamp, start + 3 * base + 219);
  EXPECT_EQ(sound.blows[4].stamp, start + 3 * base + 2 * 219);
}
