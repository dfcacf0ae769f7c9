#pragma once
// A bells view ringing in virtual time: the fake timer service fires the stroke timers, their
// posts queue up, and the test hands them to the view as a UI thread would, as late as it
// likes. The sounds and what the view asks of its pictures are written down.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/fake_timer_service.h"
#include "platform/profile.h"
#include "platform/ui_poster.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/ringing_sound.h"

struct Blow {
  int bell;
  bool handstroke;
  uint32_t stamp;  // when the sound is meant to start
  bool operator==(const Blow&) const = default;
};

class RecordingSound : public IRingingSound {
 public:
  std::vector<Blow> blows;
  std::vector<std::string> spoken;
  void RingBell(int bell, bool, bool handstroke, bool) override {
    blows.push_back({bell, handstroke, SoundStampMs()});
  }
  void PlayBellNumber(int number, bool shortForm) override {
    spoken.push_back((shortForm ? "number " : "long number ") + std::to_string(number));
  }
  void PlayPrompt(SoundPrompt prompt) override {
    spoken.push_back("prompt " + std::to_string(static_cast<int>(prompt)));
  }
  void SpeakCallChange(int a, int b) override {
    spoken.push_back("change " + std::to_string(a) + " " + std::to_string(b));
  }
  bool IsSpeaking() override { return false; }
  void SetPan(int bell) override { pans.push_back(bell); }
  std::vector<int> pans;
};

// A bells view that notes what the clock asks of the pictures and the measurement.
class ClockView : public CBellsView {
 public:
  std::vector<std::pair<int, uint32_t>> struck;  // OnBellStruck
  std::vector<uint32_t> rowStarts;               // m_dwRowStart at each row start
  int startButton = -1;
  int ringingStopped = 0;
  std::vector<std::string> log;

  void OnRingingStopped() override {
    ++ringingStopped;
    CBellsView::OnRingingStopped();
  }
  void OnRowStart() override {
    CBellsView::OnRowStart();
    rowStarts.push_back(m_dwRowStart);
  }

 protected:
  void OnBellStruck(int bell, uint32_t time) override { struck.emplace_back(bell, time); }
  void SetStartButtonState(int state) override { startButton = state; }
  void StartBellSwing(int bell, bool hand) override {
    log.push_back("swing " + std::to_string(bell) + (hand ? " H" : " B"));
  }
  void ShowCallText(int code, bool) override { log.push_back("caption " + std::to_string(code)); }
};

// Runs the timers up to virtual time `until`: each tick is posted at its deadline and handled
// uiDelay() ms later (timers falling due meanwhile post theirs in turn).
inline void RunTicks(CFakeTimerService& timers, QueuedUiPoster& queue, VirtualClock& clock,
                     uint32_t until, const std::function<uint32_t()>& uiDelay = {}) {
  for (;;) {
    const auto active = timers.ActiveTimers();
    if (active.empty()) break;
    uint32_t next = active.front().deadline;
    for (const auto& t : active)
      if (static_cast<int32_t>(t.deadline - next) < 0) next = t.deadline;
    if (static_cast<int32_t>(until - next) < 0) break;
    timers.AdvanceTo(next);
    if (uiDelay) timers.AdvanceTo(clock.Now() + uiDelay());
    queue.DrainAll();
  }
}

// The fixture on a view of the test's choosing (one that notes something more).
template <class View>
class StrokeClockFixtureOf : public ::testing::Test {
 protected:
  StrokeClockFixtureOf() {
    GetProfile().SetPath(dir.File("vesk.ini"));
    SetUiPoster(&queue);
    SetRingingSound(&sound);
    options = std::make_unique<COptions>();
    view = std::make_unique<View>();
    view->OnInitialUpdate();
  }
  ~StrokeClockFixtureOf() override {
    view.reset();
    options.reset();
    SetRingingSound(nullptr);
    SetUiPoster(nullptr);
    GetProfile().SetPath("");
  }

  // Hands every queued post to the view, as the UI thread does.
  void Deliver() { queue.DrainAll(); }

  void Run(uint32_t until, const std::function<uint32_t()>& uiDelay = {}) {
    RunTicks(timers, queue, clock, until, uiDelay);
  }

  TempDir dir;
  VirtualClock clock{10000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  RecordingPrompts prompts;
  RecordingSound sound;
  std::unique_ptr<COptions> options;
  std::unique_ptr<View> view;
};

using StrokeClockFixture = StrokeClockFixtureOf<ClockView>;
