// The bells view's timers, driven by the fake service and the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/fake_timer_service.h"
#include "platform/ui_poster.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/timer_events.h"

namespace {

// A bells view that writes down what each tick made it do.
class RecordingBellsView : public CBellsView {
 public:
  // Each overridden handler appends one entry here, so a test can compare the exact order of what
  // a tick did.
  std::vector<std::string> log;
  // Returned by IsSpeaking; while it is true a voice tick keeps the voice timer running, and once
  // it is false the next voice tick ends the pump.
  bool speaking = false;
  // Returned by IsStrikingReviewOpen; a replay tick reaches OnReplayTick only while this is true,
  // and is otherwise only counted.
  bool reviewOpen = false;

 protected:
  // Logs the value OnTimerTick hands on, which is not always the raw timer user: plain TE_STROKE
  // logs a different number from TE_STROKE | TE_PERIODIC.
  void OnStrokeTick(uint32_t user) override { log.push_back("stroke " + std::to_string(user)); }
  void OnDelayedStrike(int code) override { log.push_back("delayed " + std::to_string(code)); }
  void OnMovieTick() override { log.push_back("movie"); }
  void OnClickTimer(int bell) override { log.push_back("click " + std::to_string(bell)); }
  void OnSensorBlow(int bell) override { log.push_back("sensor " + std::to_string(bell)); }
  // Writing "speaking?" shows which ticks polled the speech state, as stroke and voice ticks do
  // after their own work.
  bool IsSpeaking() override {
    log.push_back("speaking?");
    return speaking;
  }
  bool IsStrikingReviewOpen() const override { return reviewOpen; }
  void OnReplayTick(int) override { log.push_back("replay"); }
  void OnAutoStartDue() override { log.push_back("start"); }
};

// The poster is installed before the view is built and initialised, so the view's timers post into
// the queue. The destructor drops the view while the poster is still set, so the view ends its
// timers before posting is switched off.
class BellsViewTimers : public ::testing::Test {
 protected:
  // The timer service takes the clock, which is declared earlier and so is constructed before it.
  BellsViewTimers() : timers(clock) {
    SetUiPoster(&queue);
    view = std::make_unique<RecordingBellsView>();
    view->OnInitialUpdate();
  }
  ~BellsViewTimers() override {
    view.reset();
    SetUiPoster(nullptr);
  }

  // Virtual time starts at 5000 ms, which is why every posted time in these tests counts up from
  // 5000.
  VirtualClock clock{5000};
  CFakeTimerService timers;
  QueuedUiPoster queue;
  RecordingPrompts prompts;
  std::unique_ptr<RecordingBellsView> view;
};

}  // namespace

// One tick per case goes through OnTimerTick. Whatever its bits, even none, the handler returns 0,
// adds exactly one to g_nTicksHandled and stores the posted time 1234.
TEST_F(BellsViewTimers, EachTickGoesToItsHandlerAndCountsOnce) {
  struct Case {
    uintptr_t user;
    bool reviewOpen;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {TE_STROKE | TE_PERIODIC, false, {"stroke 5", "speaking?"}},
      {TE_STROKE, false, {"stroke 1", "speaking?"}},
      {MakeTimerUser(TE_SENSOR, 3), false, {"sensor 3"}},
      {MakeTimerUser(TE_SENSOR, 0xFFFF), false, {"sensor 65535"}},  // the sensor's bell is unsigned
      {TE_VOICE, false, {"speaking?"}},
      {TE_REPLAY, true, {"replay"}},
      {TE_REPLAY, false, {}},  // the striking review has closed: only counted
      {MakeTimerUser(TE_DELAYED_STRIKE, 5 | DS_HANDSTROKE), false, {"delayed 261"}},
      {MakeTimerUser(TE_DELAYED_STRIKE, DS_END_OF_ROW), false, {"delayed -1"}},
      {TE_MOVIE, false, {"movie"}},
      {MakeTimerUser(TE_CLICK, 0xFFFE), false, {"click -2"}},
      {TE_START, false, {"start"}},
      {0x1000, false, {}},  // no known bit
      {0, false, {}},
      // The first matching bit wins; a voice tick shuts out everything after it.
      {TE_STROKE | TE_SENSOR | TE_MOVIE, false, {"stroke 81", "speaking?"}},
      {TE_VOICE | TE_MOVIE | TE_START, false, {"speaking?"}},
      {TE_REPLAY | TE_DELAYED_STRIKE, false, {}},
      {TE_DELAYED_STRIKE | TE_MOVIE, false, {"delayed 0"}},
      {TE_MOVIE | TE_CLICK | TE_START, false, {"movie"}},
      {TE_CLICK | TE_START, false, {"click 0"}},
  };
  // The log and the review flag are reset for each case, so one case's entries or review state
  // cannot leak into the next.
  for (const auto& c : cases) {
    view->log.clear();
    view->reviewOpen = c.reviewOpen;
    const int before = g_nTicksHandled.load();
    EXPECT_EQ(view->OnTimerTick(c.user, 1234), 0);
    EXPECT_EQ(view->log, c.want) << std::hex << c.user;
    EXPECT_EQ(g_nTicksHandled.load(), before + 1) << std::hex << c.user;
    EXPECT_EQ(view->m_dwTickPosted, 1234u);
  }
}

TEST_F(BellsViewTimers, VoiceAndMovieTicksAreDroppedWhileTheViewIsBehindStrokesNever) {
  // This stroke timer is not stored in the view; it only supplies the stroke ticks that must never
  // be dropped.
  ASSERT_NE(SetTickTimer(300, TE_STROKE | TE_PERIODIC, TimerKind::Periodic), 0u);
  view->m_nVoiceTimer = SetTickTimer(80, TE_VOICE, TimerKind::Periodic);
  view->m_nMovieTimer = SetTickTimer(10, TE_MOVIE, TimerKind::Periodic);
  view->speaking = true;
  // The UI thread is blocked for a second: the first animation tick is posted, and then
  // nothing but strokes until the view catches up.
  timers.Advance(1000);
  // At 5010 the queue is empty, so the movie tick is posted. The voice tick at 5080 and every
  // later movie tick find a message still waiting and are dropped. Only the strokes at 5300, 5600
  // and 5900 join it.
  std::vector<PostedMessage> posted = queue.TakeAll();
  std::vector<std::pair<uintptr_t, intptr_t>> got;
  for (const auto& m : posted) {
    EXPECT_EQ(m.msg, WM_TIMER_EVENT);
    EXPECT_EQ(m.target, view->GetHandle());
    got.emplace_back(m.wParam, m.lParam);
  }
  const std::vector<std::pair<uintptr_t, intptr_t>> want = {
      {TE_MOVIE, 5010}, {5, 5300}, {5, 5600}, {5, 5900}};  // lParam: the time of the post
  EXPECT_EQ(got, want);
  EXPECT_EQ(g_nTicksPosted.load(), 4);
  EXPECT_EQ(g_dwLastTickPosted.load(), 5900u);

  // Handling all four makes handled equal posted, so the view counts as level again.
  for (const auto& m : posted) DeliverPostedMessage(m);
  EXPECT_EQ(g_nTicksHandled.load(), 4);
  // Level again: the next animation tick goes through, the one after waits its turn.
  timers.Advance(20);
  EXPECT_EQ(queue.Size(), 1u);
  queue.DrainAll();
  timers.Advance(10);
  EXPECT_EQ(queue.Size(), 1u);
}

TEST_F(BellsViewTimers, AHeldUpTimerThreadLosesNoStrokeAndStampsEachWithItsDeadline) {
  const TimerId stroke = SetTickTimer(200, TE_STROKE | TE_PERIODIC, TimerKind::Periodic);
  view->m_nMovieTimer = SetTickTimer(10, TE_MOVIE, TimerKind::Periodic);
  view->m_nVoiceTimer = SetTickTimer(80, TE_VOICE, TimerKind::Periodic);
  // Only the ticks that may be dropped may merge.
  EXPECT_EQ(timers.Find(stroke)->kind, TimerKind::PeriodicEveryTick);
  EXPECT_EQ(timers.Find(view->m_nMovieTimer)->kind, TimerKind::Periodic);
  EXPECT_EQ(timers.Find(view->m_nVoiceTimer)->kind, TimerKind::Periodic);
  // From here only the stroke timer runs.
  timers.KillEvent(view->m_nMovieTimer);
  timers.KillEvent(view->m_nVoiceTimer);
  // Two seconds of a 200 ms stroke timer, its thread held up for 450 ms from 5100.
  timers.Advance(100);
  timers.AdvanceHeldUp(450);
  timers.Advance(1450);
  std::vector<intptr_t> stamps;
  for (const auto& m : queue.TakeAll())
    if (m.wParam == (TE_STROKE | TE_PERIODIC)) stamps.push_back(m.lParam);
  std::vector<intptr_t> want;
  for (int k = 1; k <= 10; ++k) want.push_back(5000 + 200 * k);
  EXPECT_EQ(stamps, want);
}

TEST_F(BellsViewTimers, TheVoicePumpEndsWhenNoVoicePlays) {
  view->m_nVoiceTimer = SetTickTimer(80, TE_VOICE, TimerKind::Periodic);
  view->m_bVoiceTimerRunning = true;
  view->speaking = true;
  timers.Advance(80);
  queue.DrainAll();
  EXPECT_TRUE(timers.IsActive(view->m_nVoiceTimer));
  view->speaking = false;
  // The id is kept because the view clears m_nVoiceTimer when the pump ends.
  const TimerId voice = view->m_nVoiceTimer;
  timers.Advance(80);
  queue.DrainAll();
  EXPECT_FALSE(timers.IsActive(voice));
  EXPECT_EQ(view->m_nVoiceTimer, 0u);
  EXPECT_FALSE(view->m_bVoiceTimerRunning);
}

// StopTimers must also end one-shots the view holds in no member: the delayed strike, sensor and
// click timers.
TEST_F(BellsViewTimers, StopTimersEndsEveryTimerOfTheView) {
  view->m_nStrokeTimer = SetTickTimer(300, TE_STROKE | TE_PERIODIC, TimerKind::Periodic);
  view->m_bRinging = view->m_bPeriodicTimer = true;
  view->m_nVoiceTimer = SetTickTimer(80, TE_VOICE, TimerKind::Periodic);
  view->m_nMovieTimer = SetTickTimer(10, TE_MOVIE, TimerKind::Periodic);
  SetTickTimer(40, MakeTimerUser(TE_DELAYED_STRIKE, 2), TimerKind::OneShot);
  SetTickTimer(25, MakeTimerUser(TE_SENSOR, 4), TimerKind::OneShot);
  SetTickTimer(500, MakeTimerUser(TE_CLICK, 1), TimerKind::OneShot);
  EXPECT_EQ(timers.ActiveTimers().size(), 6u);
  view->StopTimers();
  EXPECT_TRUE(timers.ActiveTimers().empty());
  EXPECT_FALSE(view->m_bRinging);
  EXPECT_FALSE(view->m_bPeriodicTimer);
  EXPECT_EQ(view->m_nStrokeTimer, 0u);
  // 1000 ms is past the longest one-shot (500 ms), so any timer left alive would have posted by
  // now.
  timers.Advance(1000);
  EXPECT_EQ(queue.Size(), 0u);
}

TEST_F(BellsViewTimers, NoTickReachesAViewThatHasGone) {
  SetTickTimer(10, TE_STROKE | TE_PERIODIC, TimerKind::Periodic);
  SetTickTimer(15, MakeTimerUser(TE_DELAYED_STRIKE, 1), TimerKind::OneShot);
  // Stroke ticks at 10 and 20 and the delayed strike at 15 make three messages.
  timers.Advance(20);  // three ticks wait in the queue
  ASSERT_EQ(queue.Size(), 3u);
  view.reset();
  EXPECT_EQ(g_hBellsView.load(), 0u);
  EXPECT_EQ(g_pBellsView, nullptr);
  EXPECT_TRUE(timers.ActiveTimers().empty());
  const int handled = g_nTicksHandled.load();
  // These messages were posted before the view went, and delivering them must not reach it or
  // count as handled.
  queue.DrainAll();  // delivered to nobody
  EXPECT_EQ(g_nTicksHandled.load(), handled);
  // With no view to post to, a tick is neither posted nor counted.
  TimerCallback(1, TE_STROKE, 1);
  EXPECT_EQ(queue.Size(), 0u);
}

// In these cases the resolution follows the minimum period but is never below 2. 11 ms gets the
// warning, and an unknown period gets resolution 2 plus an error.
TEST(TimerResolution, TheThreeOutcomes) {
  const std::string warning =
      "Sorry! Your PC does not support accurate timings (11 ms), and \n"
      "cannot be used with Vesk.  Please exit from the program immediately \n"
      "and ask for your money back!";
  struct Case {
    std::optional<uint32_t> minPeriod;
    uint32_t resolution;
    std::string message;
  };
  const Case cases[] = {
      {1, 2, ""},
      {2, 2, ""},
      {10, 10, ""},
      {11, 11, warning},
      {std::nullopt, 2, "ERROR: Cannot get system time resolution!"},
  };
  for (const auto& c : cases) {
    const TimerResolutionCheck check = CheckTimerResolution(c.minPeriod);
    EXPECT_EQ(check.resolution, c.resolution) << c.minPeriod.value_or(0);
    EXPECT_EQ(check.message, c.message) << c.minPeriod.value_or(0);
  }
}

TEST(TimerResolution, TheViewWarnsOnceAndItsTimersUseTheResolution) {
  VirtualClock clock;
  CFakeTimerService timers(clock);
  timers.SetMinPeriod(11);
  RecordingPrompts prompts;
  CBellsView view;
  // Constructing the view runs the check once and raises one prompt, an error prompt that stays on
  // top.
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].icon, PromptIcon::Error);
  EXPECT_TRUE(prompts.Requests()[0].stayOnTop);
  EXPECT_NE(prompts.Texts()[0].find("(11 ms)"), std::string::npos);
  // A timer set after the check carries the 11 ms resolution the service reported.
  TimerId id = SetTickTimer(100, TE_START, TimerKind::OneShot);
  ASSERT_NE(timers.Find(id), nullptr);
  EXPECT_EQ(timers.Find(id)->resolutionMs, 11u);
  view.StopTimers();
}

TEST(BellsViewRealTimers, TicksOfTheThreadServiceReachTheViewOnTheUiThread) {
  QueuedUiPoster queue;
  SetUiPoster(&queue);
  {
    RecordingBellsView view;
    view.OnInitialUpdate();
    view.m_nStrokeTimer = SetTickTimer(10, TE_STROKE | TE_PERIODIC, TimerKind::Periodic);
    view.m_bRinging = true;
    view.m_nMovieTimer = SetTickTimer(2, TE_MOVIE, TimerKind::Periodic);
    ASSERT_NE(view.m_nStrokeTimer, 0u);
    // The UI thread is busy for 200 ms: the strokes queue up, the animation steps do not.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::vector<PostedMessage> queued = queue.TakeAll();
    EXPECT_GE(queued.size(), 10u);
    for (const auto& m : queued) DeliverPostedMessage(m);
    const auto strokes = std::count(view.log.begin(), view.log.end(), "stroke 5");
    const auto movies = std::count(view.log.begin(), view.log.end(), "movie");
    // At most one movie tick gets through: the first, posted while nothing waited; every later one
    // finds the queue behind.
    EXPECT_LE(movies, 1);  // only the first, posted while the view was level
    EXPECT_EQ(static_cast<std::size_t>(strokes + movies), queued.size());
    view.StopTimers();
    // Every tick posted so far has either been handled or is still waiting in the queue.
    EXPECT_EQ(g_nTicksPosted.load(), g_nTicksHandled.load() + static_cast<int>(queue.Size()));
  }
  // The view has gone by now, so any messages still queued are delivered to nobody.
  queue.DrainAll();
  SetUiPoster(nullptr);
}
