// People's bells, their blows, the automatic start and call-change requests in the document.

#include "doc_fixture.h"
#include "platform/fake_timer_service.h"
#include "platform/ui_poster.h"
#include "ringing/ringing_sound.h"
#include "ringing/timer_events.h"
#include "stroke_clock_fixture.h"

namespace {

class PersonBells : public DocTest {
 protected:
  PersonBells() {
    SetRingingSound(&bells);
    doc->SetNumberOfBells(6);
  }
  ~PersonBells() override { SetRingingSound(nullptr); }

  // Strikes at virtual time t (ms after the start of the test).
  bool StrikeAt(uint32_t t, int bell, bool external = false) {
    clock.Set(10000 + t);
    return doc->OnPersonStrike(bell, external);
  }
  uintptr_t StruckHint(int bell) const {
    for (auto it = view.hints.rbegin(); it != view.hints.rend(); ++it)
      if (it->first == HINT_BELL_STRUCK + bell) return it->second;
    return ~uintptr_t{0};
  }
  std::vector<CFakeTimerService::TimerInfo> Timers(uint32_t bits) const {
    std::vector<CFakeTimerService::TimerInfo> out;
    for (const auto& t : timers.ActiveTimers())
      if (TimerUserBits(t.userValue) & bits) out.push_back(t);
    return out;
  }

  VirtualClock clock{10000};
  CFakeTimerService timers{clock};
  RecordingSound bells;
};

}  // namespace

TEST_F(PersonBells, BellRungOnceIsAPersonsForFourRowEnds) {
  doc->m_actions.m_bRinging = true;
  EXPECT_TRUE(StrikeAt(0, 3));
  EXPECT_TRUE(doc->IsPersonBell(3));
  EXPECT_EQ(doc->GetFirstPersonBell(), 3);
  for (int rowEnd = 1; rowEnd <= 5; ++rowEnd) {
    doc->m_bHandstroke = !doc->m_bHandstroke;
    doc->TickPersonBells();
    EXPECT_EQ(doc->IsPersonBell(3), rowEnd < 5) << "row end " << rowEnd;
  }
  EXPECT_TRUE(view.Saw(HINT_PERSON_BELL_EXPIRED));
  // Handed back with the stroke due next: the new row is a backstroke row.
  EXPECT_FALSE(doc->m_bHandstroke);
  EXPECT_TRUE(doc->m_bHandstrokeNext[3]);
  EXPECT_EQ(doc->GetFirstPersonBell(), -1);
}

TEST_F(PersonBells, FirstBlowOnATakenBellIsAHandstroke) {
  doc->m_bHandstroke = false;  // a backstroke row is about to be rung
  doc->m_bHandstrokeNext[2] = false;
  StrikeAt(0, 2);
  StrikeAt(500, 2);
  StrikeAt(1000, 2, true);
  ASSERT_EQ(bells.blows.size(), 3u);
  EXPECT_EQ(bells.blows[0], (Blow{2, true, 10000}));
  EXPECT_EQ(bells.blows[1], (Blow{2, false, 10500}));
  EXPECT_EQ(bells.blows[2], (Blow{2, true, 11000}));
  EXPECT_TRUE(view.Saw(HINT_PERSON_TOOK_BELL));
  EXPECT_EQ(StruckHint(2), 11000u);
  // Blows on bells the ring does not have are ignored.
  for (int bad : {-1, 6, 24, 65535}) EXPECT_FALSE(doc->OnPersonStrike(bad, true)) << bad;
  EXPECT_EQ(bells.blows.size(), 3u);
}

TEST_F(PersonBells, LowestPersonBellAndLeadManualBell) {
  doc->SetLeadManualBell(3);  // clears the person bells and re-pans
  EXPECT_EQ(bells.pans.back(), 3);
  EXPECT_EQ(doc->m_nLowestPersonBell, 3);
  StrikeAt(0, 4);
  EXPECT_EQ(doc->m_nLowestPersonBell, 4);  // bell 4 took over: 3 is no person's
  view.hints.clear();
  doc->TakePersonBell(1);  // a key-up takes the bell without a blow
  EXPECT_EQ(doc->m_nLowestPersonBell, 1);
  EXPECT_TRUE(view.Saw(HINT_PERSON_TOOK_BELL));
  EXPECT_TRUE(view.Saw(HINT_PERSON_BELLS_CHANGED));
  EXPECT_TRUE(bells.blows.size() == 1u);
  StrikeAt(10, 4);
  EXPECT_EQ(doc->m_nLowestPersonBell, 1);
}

TEST_F(PersonBells, KeyStartDelaySoundsTheKeyLaterButNotTheSensor) {
  doc->SetKeyStartDelays(400, 250);
  StrikeAt(0, 1);
  EXPECT_TRUE(bells.blows.empty());
  EXPECT_EQ(StruckHint(1), 0u);  // not measured now
  const auto delayed = Timers(TE_DELAYED_STRIKE);
  ASSERT_EQ(delayed.size(), 1u);
  EXPECT_EQ(delayed[0].delayMs, 250u);
  EXPECT_EQ(TimerUserHighSigned(delayed[0].userValue), 1);
  EXPECT_EQ(delayed[0].kind, TimerKind::OneShot);
  StrikeAt(100, 1, true);
  ASSERT_EQ(bells.blows.size(), 1u);
  EXPECT_EQ(StruckHint(1), 10100u);
  EXPECT_EQ(Timers(TE_DELAYED_STRIKE).size(), 1u);
}

TEST_F(PersonBells, BlowsAreIgnoredWhileTheStrikingReviewIsOpen) {
  doc->m_strikingStats.m_bInUse = true;
  EXPECT_FALSE(StrikeAt(0, 1));
  EXPECT_FALSE(StrikeAt(10, 2, true));
  EXPECT_TRUE(doc->m_bLastBlowExternal);
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"External bells do not sound while the striking summary is on show."});
  EXPECT_TRUE(bells.blows.empty());
  EXPECT_FALSE(doc->IsPersonBell(1));
}

TEST_F(PersonBells, AutomaticStartFromTheFirstWholePull) {
  struct Case {
    const char* what;
    int bells, bell;
    float gap;
    bool inSync;
    uint32_t pull;  // ms between the two timed backstrokes
    int keyDelay, swing;
    bool external;
    int pealAfter;  // minutes (the peal time set before is 180)
    uint32_t delay;
  };
  const Case cases[] = {
      {"6 bells in sync", 6, 0, 1.0f, true, 3000, 0, 0, true, 126, 1380},
      {"7 bells count 2520 pulls", 7, 0, 1.0f, true, 3000, 0, 0, true, 126, 1400},
      {"8 bells count 2500", 8, 0, 1.0f, true, 3000, 0, 0, true, 125, 1408},
      {"not in sync: the peal time's speed", 6, 0, 1.0f, false, 3000, 0, 0, true, 180, 1974},
      {"a key's delay and the swing time", 6, 0, 1.0f, true, 3000, 200, 400, false, 126, 1180},
      {"a sensor has no key delay", 6, 0, 1.0f, true, 3000, 200, 400, true, 126, 980},
      {"too early: a whole pull later", 6, 5, 0.0f, true, 3000, 0, 400, true, 126, 2600},
      {"never below the timer's minimum", 6, 5, 0.0f, true, 3000, 0, 0, true, 126, 1},
      {"a very slow pull", 6, 0, 1.0f, true, 1800000, 0, 0, true, 360, 830766},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& t : timers.ActiveTimers()) timers.KillEvent(t.id);
    doc->SetNumberOfBells(c.bells);
    doc->ClearPersonBells(false);
    doc->ResetStrokeFlags();
    doc->m_options.SetPealTime(c.bells, 180);
    doc->m_options.SetHandstrokeGap(c.gap);
    doc->m_options.SetAutoStartInSync(c.inSync);
    doc->SetKeyStartDelays(c.swing, c.keyDelay);
    doc->m_actions.m_bAutoStart = true;
    doc->m_nAutoStartBell = -1;
    doc->m_bAutoStartPending = false;
    view.hints.clear();
    // Handstroke, backstroke (timing starts), handstroke, backstroke (a whole pull later).
    const bool external = c.external;
    StrikeAt(0, c.bell, external);
    StrikeAt(1000, c.bell, external);
    StrikeAt(1000 + c.pull / 2, c.bell, external);
    EXPECT_TRUE(Timers(TE_START).empty());
    StrikeAt(1000 + c.pull, c.bell, external);
    EXPECT_EQ(doc->m_options.GetPealTime(c.bells), c.pealAfter);
    EXPECT_EQ(view.Saw(HINT_SPEED_CHANGED), c.inSync);
    const auto start = Timers(TE_START);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].delayMs, c.delay);
    EXPECT_EQ(start[0].userValue, TE_START);
    EXPECT_TRUE(doc->m_bAutoStartPending);
    // Further pulls while the start is pending time nothing more.
    StrikeAt(1000 + 2 * c.pull, c.bell, external);
    EXPECT_EQ(Timers(TE_START).size(), 1u);
    timers.KillEvent(start[0].id);
  }
}

TEST_F(PersonBells, CallChangeRequests) {
  doc->m_options.SetManualCallChanges(true);
  doc->m_strRow = "132465";
  struct Case {
    int mode, x;
    bool accepted;
    const char* rowAfter;  // after the swap at the handstroke
    int a, b;              // the pair shown and spoken
  };
  const Case cases[] = {
      {0, 2, true, "123465", 3, 2},   // called up: 3 after 2
      {0, 4, false, "132465", 0, 0},  // the last bell cannot go up
      {1, 2, true, "312465", 3, 0},   // called down into the lead
      {1, 0, false, "132465", 0, 0},  // the lead cannot go down
      {1, 5, true, "132645", 6, 2},   // 6 follows 2
      {2, 0, true, "312465", 1, 2},   // places 1 and 2
      {2, 5, false, "132465", 0, 0},  // no place after the last
      {0, 6, false, "132465", 0, 0},  // no such bell on 6
      {0, -1, false, "132465", 0, 0},
      {2, -3, false, "132465", 0, 0},
      {7, 1, false, "132465", 0, 0},  // a mode that no option file should hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.x));
    doc->m_actions.Reset();
    doc->m_actions.m_bRequestPending = false;
    doc->m_strRow = "132465";
    doc->m_options.SetCallChangeMode(c.mode);
    EXPECT_EQ(doc->RequestCallChange(c.x), c.accepted);
    EXPECT_EQ(doc->m_actions.m_bRequestPending, c.accepted);
    int a = 0, b = 0;
    EXPECT_EQ(doc->GetCallChangePair(&a, &b), c.accepted);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    doc->SwapCallChangeBell(c.x);
    EXPECT_EQ(doc->m_strRow, c.accepted ? c.rowAfter : "132465");
  }
  // Nothing while Manual Call Changes is off, or while Rounds is asked for.
  doc->m_strRow = "132465";
  doc->m_options.SetCallChangeMode(0);
  EXPECT_TRUE(doc->RequestCallChange(2));
  doc->m_actions.m_bRoundsPending = true;
  int a = 0, b = 0;
  EXPECT_FALSE(doc->GetCallChangePair(&a, &b));
  doc->m_options.SetManualCallChanges(false);
  EXPECT_FALSE(doc->RequestCallChange(1));
  doc->SwapCallChangeBell(2);
  EXPECT_EQ(doc->m_strRow, "132465");
}
