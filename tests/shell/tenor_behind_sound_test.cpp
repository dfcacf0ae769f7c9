// Tenor Behind Doubles switched in the Ringing Options dialog while a Doubles method is chosen
// makes the document ring six bells. The sixth bell must sound from the first rounds rung after
// the change, at the pitch of a tenor of six, through the program's own sound front end into a
// captured output; and switching back to five rings the five at their own pitches again.

#include "../ringing/command_fixture.h"
#include "../ringing/heard_ringing.h"
#include "../ringing/stroke_clock_fixture.h"
#include "../sound/pure_tones.h"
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

class TenorBehindHeard : public CommandTest, protected HeardRinging {
 protected:
  using HeardRinging::Run;
  TenorBehindHeard() {
    WorkInToneSetFolder(install.Path());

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

  std::unique_ptr<ClockView> clockView;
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
