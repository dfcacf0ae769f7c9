// Tenor Behind Doubles switched in the Ringing Options dialog while a Doubles method is chosen
// makes the document ring six bells. The sixth bell must sound from the first rounds rung after
// the change, at the pitch of a tenor of six, through the program's own sound front end into a
// captured output; and switching back to five rings the five at their own pitches again.

#include <filesystem>

#include "../ringing/command_fixture.h"
#include "../ringing/stroke_clock_fixture.h"
#include "../sound/pure_tones.h"
#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/fake_timer_service.h"
#include "platform/ui_poster.h"
#include "shell/options_commands.h"
#include "shell/ringing_options_dialog.h"
#include "sound/bell_sound.h"
#include "sound/sound.h"

namespace {

using namespace pure_tones;

// The Ringing Options dialog closed with OK and Tenor Behind Doubles set as the test says.
class TenorBehindDialog : public IOptionDialogs {
 public:
  bool RunRingingOptions(CRingingOptionsDialog& dialog) override {
    dialog.m_bTenorBehindDoubles = tenorBehind;
    return true;
  }
  bool RunScreenOptions(CScreenOptionsDialog&) override { return false; }
  bool RunSoundOptions(CSoundOptionsDialog&) override { return false; }
  bool RunKeyMap(CKeyMapDialog&) override { return false; }
  bool RunExternalBells(CExtConnectionsDialog&, const COptions&) override { return false; }
  bool RunExternalSwitches(CExtSwitchesDialog&, const COptions&) override { return false; }
  bool tenorBehind = true;
};

// A tenor of six at MIDI 57 and of five at 62, so the two bell sets sound apart.
constexpr int kTenorOfSix = 57, kTenorOfFive = 62, kTenorNoteToPitch = 45;

class TenorBehindHeard : public CommandTest {
 protected:
  TenorBehindHeard() {
    auto out = std::make_unique<CaptureOutput>();
    capture = out.get();
    device = std::make_unique<AudioDevice>(std::move(out));
    InstallAudioDevice(device.get());
    std::filesystem::create_directories(install.File("prompts"));
    WriteBellsAndBob(install.Path());
    savedDir = std::filesystem::current_path();
    std::filesystem::current_path(install.Path());

    COptions& options = doc->m_options;
    options.SetBellSoundFile("tones.bdf");
    options.SetTenorNote(6, kTenorOfSix - kTenorNoteToPitch);
    options.SetTenorNote(5, kTenorOfFive - kTenorNoteToPitch);
    options.SetTenorBehindDoubles(false);
    options.SetPealTime(5, 180);
    options.SetPealTime(6, 180);
    options.SetHandstrokeGap(1.0f);

    // The bells ring through the program's sound front end, as in the program.
    SetRingingSound(nullptr);
    theSound.Init(1, true);
    SetUiPoster(&queue);
    CMethod pbDoubles = PlainBobDoublesStarSingle();
    doubles = coll().AddMethod(pbDoubles, false);
    plainCourse = AddComp("p");
    clockView = std::make_unique<ClockView>();
    doc->AddView(clockView.get());
    clockView->OnInitialUpdate();
  }
  ~TenorBehindHeard() override {
    clockView.reset();
    SetUiPoster(nullptr);
    theSound.Exit();
    SetRingingSound(&sound);
    InstallAudioDevice(nullptr);
    std::filesystem::current_path(savedDir);
  }

  // Chooses the Doubles method on `bells` bells, as the methods pane does.
  void ChooseDoubles(int bells) {
    Choose(plainCourse, doubles);
    doc->SetNumberOfBells(bells);
    doc->UpdateAllViews(nullptr, HINT_BELLS_CHANGED);
  }

  // Rings two rows of rounds and stops; the pitch heard at each blow of the first row.
  std::vector<double> RingRounds() {
    const uint32_t start = clock.Now();
    doc->OnCommand(ID_RINGING_START);
    EXPECT_TRUE(clockView->m_bRinging);
    const uint32_t base = static_cast<uint32_t>(clockView->m_nBaseInterval);
    const int n = doc->m_nBells;
    Run(start + base * (2 * n + 3));
    doc->OnCommand(ID_RINGING_START);  // Start again stops the bells
    std::vector<double> pitches;
    for (int k = 0; k < n; ++k) pitches.push_back(Frequency(Heard(start + base * (k + 1) + kLatencyMs, 60)));
    for (int i = 0; i < 50 && (doc->m_actions.m_bRinging || clockView->m_bRinging); ++i)
      Run(clock.Now() + 200);
    EXPECT_FALSE(doc->m_actions.m_bRinging);
    return pitches;
  }
  void Run(uint32_t until) {
    for (uint32_t t = clock.Now() + 20; static_cast<int32_t>(until - t) >= 0; t += 20) {
      RunTicks(timers, queue, clock, t, [] { return 5u; });
      if (static_cast<int32_t>(t - clock.Now()) > 0) clock.Set(t);
      const int64_t target = int64_t{t} * kRate / 1000;
      if (target > device->FramesDone())
        capture->RenderFrames(static_cast<uint32_t>(target - device->FramesDone()));
      const auto& s = capture->Samples();
      for (size_t f = 0; f < capture->FrameCount(); ++f) heard.push_back(s[2 * f] + s[2 * f + 1]);
      capture->Clear();
    }
  }
  std::vector<float> Heard(uint32_t ms, uint32_t length) const {
    const size_t from = size_t{ms} * kRate / 1000, to = size_t{ms + length} * kRate / 1000;
    if (to > heard.size()) return {};
    return {heard.begin() + static_cast<long>(from), heard.begin() + static_cast<long>(to)};
  }

  VirtualClock clock{2000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  CaptureOutput* capture = nullptr;
  std::unique_ptr<AudioDevice> device;
  std::unique_ptr<ClockView> clockView;
  std::filesystem::path savedDir;
  std::vector<float> heard;
  TenorBehindDialog dialog;
  int doubles = -1, plainCourse = -1;
};

// The pitches of rounds down from the treble: the major scale down to the tenor.
std::vector<double> RoundsPitches(int tenor, int n) {
  constexpr int kStepsUp[] = {0, 2, 4, 5, 7, 9};  // tenor, then up the scale
  std::vector<double> hz;
  for (int place = 0; place < n; ++place) hz.push_back(PitchHz(tenor + kStepsUp[n - 1 - place]));
  return hz;
}

}  // namespace

TEST_F(TenorBehindHeard, TheBellsAddedOrTakenAwaySoundAtOnceAtTheirNewPitches) {
  ASSERT_TRUE(theSound.EngineStarted());
  struct Case {
    bool tenorBehind;
    int bellsBefore, bells, tenor;
  };
  for (const Case c : {Case{true, 5, 6, kTenorOfSix}, Case{false, 6, 5, kTenorOfFive}}) {
    doc->m_options.SetTenorBehindDoubles(!c.tenorBehind);
    ChooseDoubles(c.bellsBefore);
    dialog.tenorBehind = c.tenorBehind;
    OnRingingOptions(*doc, dialog);
    ASSERT_EQ(doc->m_nBells, c.bells);
    const std::vector<double> heardHz = RingRounds();
    const std::vector<double> want = RoundsPitches(c.tenor, c.bells);
    ASSERT_EQ(heardHz.size(), want.size());
    for (std::size_t place = 0; place < want.size(); ++place)
      EXPECT_NEAR(heardHz[place], want[place], want[place] * 0.01)
          << c.bells << " bells, place " << place + 1;
  }
  EXPECT_EQ(g_nRingBellFailures, 0);
}
