// The ringing chamber follows what the ringer sets, while ringing and between: the strike point
// and picture set of the screen options, Auto Start switched off, View/Bell Movement, and the
// method named when Go is called in rounds.

#include <filesystem>
#include <fstream>
#include <functional>

#include "../platform/bmp_bytes.h"
#include "../sound/recording_engine.h"
#include "doc_clock_fixture.h"
#include "ringing/timer_events.h"

namespace {

// The clock's view with the caption as the real view shows (and speaks) it.
class SpeakingView : public ClockView {
 protected:
  void ShowCallText(int code, bool speak) override { CBellsView::ShowCallText(code, speak); }
};

class ChamberSettings : public DocOnTheClockOf<SpeakingView> {
 protected:
  void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A bell set with `frames` swing frames (more than 20 swing as ropes do) in the install tree.
  void PutBellSet(const std::string& set, int frames) {
    BmpSpec spec{.width = 32, .height = 32, .bitCount = 24};
    spec.bits.assign(static_cast<size_t>(96 * 32), 0x40);
    std::vector<std::string> names = {"dl_256", "ul_256"};
    for (int f = 1; f <= frames; ++f) names.push_back((f < 10 ? "0" : "") + std::to_string(f) + "l_256");
    for (const std::string& name : names)
      Put(std::filesystem::path(install.Path()) / "Bells/Pictures" / set / ("bell_" + name + ".bmp"),
          MakeBmp(spec));
  }
  // The user's Params.txt of a set, as the screen options write it.
  void PutUserParams(const std::string& set, const std::string& text) {
    Put(std::filesystem::path(user.Path()) / "Bells/Pictures" / set / "Params.txt", text);
  }
  // The picture set chosen in the screen options, and their OK.
  void ShowSet(const std::string& set) {
    doc->m_options.SetPictureSet(set);
    doc->UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED);
  }
  bool StartTimerSet() const {
    for (const auto& t : timers.ActiveTimers())
      if (TimerUserBits(t.userValue) & TE_START) return true;
    return false;
  }
  int Swings() const {
    int n = 0;
    for (const std::string& entry : bellsView->log) n += entry.rfind("swing", 0) == 0;
    return n;
  }
};

}  // namespace

TEST_F(ChamberSettings, AStrikePointRewrittenInTheOptionsTimesTheNextComputerBlow) {
  PutBellSet("Swinging", 10);
  PutUserParams("Swinging", "0 60 0\r\n");
  ShowSet("Swinging");
  ASSERT_EQ(bellsView->m_nSwingFrames, 10);
  EXPECT_EQ(bellsView->m_nSoundDelayPercent, 60);
  // The dialog rewrites the strike point and OK sends the options hint; the set stays.
  PutUserParams("Swinging", "0 30 0\r\n");
  doc->UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED);
  EXPECT_EQ(bellsView->m_nSoundDelayPercent, 30);

  Choose(AddComp("p"), kPB);
  const uint32_t start = clock.Now();
  doc->OnRingingStart();
  const uint32_t base = static_cast<uint32_t>(bellsView->m_nBaseInterval);
  const uint32_t swing = static_cast<uint32_t>(bellsView->m_nSwingTime);
  ASSERT_GT(swing, 0u);
  Run(start + base + swing);
  ASSERT_FALSE(bells.blows.empty());
  EXPECT_EQ(bells.blows[0].stamp, start + base + swing * 30 / 100);
}

TEST_F(ChamberSettings, StillPicturesLoadedDuringAStandEndIt) {
  PutBellSet("Swinging", 10);
  PutBellSet("Still", 0);
  ShowSet("Swinging");
  Choose(AddComp("p"), kPB);
  const uint32_t start = clock.Now();
  doc->OnRingingStart();
  Run(start + 3000);
  doc->OnRingingStart();  // stop: the bells stand
  for (int i = 0; i < 100 && !bellsView->m_bStanding; ++i) Run(clock.Now() + 10);
  ASSERT_TRUE(bellsView->m_bStanding);
  EXPECT_TRUE(doc->m_bStartDisabled);
  ShowSet("Still");
  EXPECT_FALSE(bellsView->m_bStanding);
  EXPECT_EQ(bellsView->ringingStopped, 1);
  EXPECT_FALSE(doc->m_bStartDisabled);
  Run(clock.Now() + 5000);
  EXPECT_EQ(bellsView->ringingStopped, 1);
}

TEST_F(ChamberSettings, AutoStartSwitchedOffBeforeItsTimeStartsNothing) {
  Choose(AddComp("p"), kPB);
  struct Case {
    const char* what;
    bool tickPosted;  // the start timer fired, its tick not yet handled
    std::function<void()> off;
  } const cases[] = {
      {"Ringing/Auto Start", false, [this] { doc->OnRingingAutoStart(); }},
      {"Escape", false, [this] { doc->DoNextAction(); }},
      {"Escape after the tick was posted", true, [this] { doc->DoNextAction(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc->m_actions.m_bAutoStart = true;
    doc->m_nAutoStartBell = -1;
    doc->ResetStrokeFlags();
    const uint32_t t0 = clock.Now();
    for (uint32_t t : {0u, 2000u, 4000u, 6000u}) {
      clock.Set(t0 + t);
      doc->OnPersonStrike(0, true);
    }
    ASSERT_TRUE(doc->m_bAutoStartPending);
    ASSERT_TRUE(StartTimerSet());
    if (c.tickPosted) timers.AdvanceTo(clock.Now() + 5000);
    c.off();
    EXPECT_FALSE(doc->m_actions.m_bAutoStart);
    EXPECT_FALSE(doc->m_bAutoStartPending);
    EXPECT_FALSE(StartTimerSet());
    Run(clock.Now() + 5000);
    EXPECT_FALSE(doc->m_actions.m_bRinging);
    doc->ClearPersonBells(false);
  }
  // Started by hand while a start waits: the waiting start is dropped with its timer.
  doc->m_actions.m_bAutoStart = true;
  const uint32_t t0 = clock.Now();
  for (uint32_t t : {0u, 2000u, 4000u, 6000u}) {
    clock.Set(t0 + t);
    doc->OnPersonStrike(0, true);
  }
  ASSERT_TRUE(StartTimerSet());
  doc->OnRingingStart();
  EXPECT_FALSE(StartTimerSet());
  EXPECT_FALSE(doc->m_bAutoStartPending);
}

TEST_F(ChamberSettings, AMethodWithoutAVoiceNamedAtGoInRoundsIsAnnouncedNextTime) {
  RecordingEngine engine;
  RecordingSoundWindows windows;
  theSound.Init(7, true);
  ASSERT_TRUE(theSound.EngineStarted());
  doc->m_options.SetPromptMethodChanges(true);
  Choose(AddComp("p"), kPB);
  const uint32_t start = clock.Now();
  doc->OnRingingStart();
  const uint32_t base = static_cast<uint32_t>(bellsView->m_nBaseInterval);
  Run(start + 8 * base);
  engine.Take();
  doc->OnRingingGo();
  Run(start + 40 * base);
  ASSERT_TRUE(doc->m_bInChanges);
  EXPECT_EQ(engine.Only("play"), std::vector<std::string>{"play prompts\\nexttime.wav"});
  theSound.Exit();
}

TEST_F(ChamberSettings, WithBellMovementOffTheComputersBellsDoNotSwing) {
  PutBellSet("Swinging", 10);
  ShowSet("Swinging");
  Choose(AddComp("p"), kPB);
  for (bool movement : {true, false}) {
    SCOPED_TRACE(movement);
    doc->m_viewStatus.m_bBellMovementOn = movement;
    doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
    bellsView->log.clear();
    doc->OnRingingStart();
    Run(clock.Now() + 2000);
    EXPECT_EQ(Swings() > 0, movement);
    doc->OnRingingStart();
    Run(clock.Now() + 5000);
  }
}

TEST_F(ChamberSettings, TheRopeHintsComeForEverySetThatSwingsAsRopes) {
  PutBellSet("Still", 0);
  PutBellSet("Swinging", 10);
  PutBellSet("Long", 21);
  struct Case {
    const char* set;
    bool hint;
  } const cases[] = {{"Swinging", false}, {"Long", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    ShowSet("Still");
    prompts.Clear();
    ShowSet(c.set);
    ASSERT_EQ(bellsView->IsMovingRingers(), c.hint);
    EXPECT_EQ(prompts.Texts(), c.hint ? std::vector<std::string>{"With moving ringers/ropes, you may want to \nturn off/on View>User Bell Movement."}
                                      : std::vector<std::string>{});
  }
}
