// The whole ringing path heard: the document and the bells view's stroke clock ring a plain
// course of Plain Bob Minor in virtual time through the sound front end and the engine into a
// captured output, with a bell set of pure tones. Every blow must start at its ideal time and
// sound at its bell's pitch, and a called Bob must be spoken when the conductor would call it.

#include "../sound/pure_tones.h"
#include "command_fixture.h"
#include "heard_ringing.h"
#include "sound/bell_sound.h"
#include "sound/sound.h"
#include "stroke_clock_fixture.h"

namespace {

using namespace pure_tones;

// Hands the ringing's sounds to a sound front end of the test's own.
class FrontEnd : public IRingingSound {
 public:
  explicit FrontEnd(CSound& sound) : m_sound(sound) {}
  void RingBell(int bell, bool manual, bool hand, bool back) override {
    m_sound.RingBell(bell, manual, hand, back);
  }
  void PlayBellNumber(int number, bool shortForm) override {
    m_sound.PlayBellNumber(number, shortForm);
  }
  void PlayPrompt(SoundPrompt prompt) override { m_sound.PlayPrompt(prompt); }
  void SpeakCallChange(int a, int b) override { m_sound.SpeakCallChange(a, b); }
  bool IsSpeaking() override { return m_sound.IsSpeaking(); }
  void SetPan(int bell) override { m_sound.SetPan(bell); }

 private:
  CSound& m_sound;
};

class RingCourseHeard : public CommandTest, protected HeardRinging {
 protected:
  using HeardRinging::Run;
  RingCourseHeard() {
    WorkInToneSetFolder(install.Path());

    frontEndSound = std::make_unique<CSound>();
    frontEndSound->Init(1, true);
    frontEndSound->InitBells(6, "tones.bdf", 57);
    frontEnd = std::make_unique<FrontEnd>(*frontEndSound);
    SetUiPoster(&queue);
    SetRingingSound(frontEnd.get());
    clockView = std::make_unique<ClockView>();
    doc->AddView(clockView.get());
    clockView->OnInitialUpdate();
    doc->m_options.SetPealTime(6, 180);  // 329 ms a blow
    doc->m_options.SetHandstrokeGap(1.0f);
  }
  ~RingCourseHeard() override {
    clockView.reset();
    SetRingingSound(nullptr);
    SetUiPoster(nullptr);
    frontEnd.reset();
    frontEndSound.reset();
    bs_exit();
  }

  void Start() {
    start = clock.Now();
    doc->OnCommand(ID_RINGING_START);
    ASSERT_TRUE(clockView->m_bRinging);
    base = static_cast<uint32_t>(clockView->m_nBaseInterval);
    ASSERT_EQ(base, 329u);
  }
  // The ideal time of blow k: one interval a blow, one more before every handstroke row but
  // the first.
  uint32_t BlowTime(std::size_t k) const {
    return static_cast<uint32_t>(start + base * (k + 1) + base * (k / 12));
  }
  // The first sound at or after `ms`, in ms.
  double OnsetFrom(uint32_t ms) const {
    for (size_t f = size_t{ms} * kRate / 1000; f < heard.size(); ++f)
      if (std::fabs(heard[f]) > 1e-3f) return f * 1000.0 / kRate;
    return -1;
  }

  std::unique_ptr<CSound> frontEndSound;
  std::unique_ptr<FrontEnd> frontEnd;
  std::unique_ptr<ClockView> clockView;
  uint32_t start = 0, base = 0;
};

// The bells of the major scale down from the treble, the tenor at 57.
constexpr int kPitch[6] = {66, 64, 62, 61, 59, 57};

}  // namespace

TEST_F(RingCourseHeard, EveryBlowOfAPlainCourseSoundsOnTimeAtItsBellsPitch) {
  ASSERT_TRUE(frontEndSound->EngineStarted());
  ASSERT_TRUE(frontEndSound->BellsLoaded());
  Choose(AddComp("p"), kPB);
  Start();
  Run(BlowTime(6 + 2) + 1);
  doc->OnCommand(ID_RINGING_GO);
  while (doc->m_actions.m_bRinging && clock.Now() - start < 5 * 60 * 1000) Run(clock.Now() + 1000);
  ASSERT_FALSE(doc->m_actions.m_bRinging);  // stood at rounds
  Run(clock.Now() + 1000);

  const auto rows = RowsRung();
  ASSERT_EQ(doc->m_nChanges, 60);
  for (std::size_t k = 0; k < rows.size() * 6; ++k) {
    const uint32_t ideal = BlowTime(k) + kLatencyMs;
    EXPECT_NEAR(OnsetFrom(ideal - 20), ideal, 1.0) << "blow " << k;
    const double want = PitchHz(kPitch[BellIndex(rows[k / 6][k % 6])]);
    EXPECT_NEAR(Frequency(Heard(ideal, 100)), want, want * 0.01) << "blow " << k;
    EXPECT_LT(Strength(Heard(ideal, 100), kBobHz), 0.01) << "blow " << k;
  }
  EXPECT_EQ(g_nRingBellFailures, 0);
}

// A Bob called mid-lead is spoken as the conductor would call it: with the first blow of the
// backstroke row a whole pull before its lead end, once, and the lead ends bobbed.
TEST_F(RingCourseHeard, ACalledBobIsSpokenAWholePullBeforeItsLeadEnd) {
  Choose(AddComp("p"), kPB);
  Start();
  Run(BlowTime(6 + 2) + 1);
  doc->OnCommand(ID_RINGING_GO);  // changes start at row 4, the lead ends at row 15
  Run(BlowTime(50) + 110);        // row 8, between blows
  const uint32_t called = clock.Now();
  doc->OnCommand(ID_CALLS_BOB);
  Run(BlowTime(16 * 6) + 1);

  std::vector<uint32_t> bobs;  // where the Bob's tone starts, to the nearest ms
  for (uint32_t t = start; t + 10 < clock.Now(); ++t) {
    if (Strength(Heard(t, 10), kBobHz) > 0.15) {
      bobs.push_back(t);
      t += 100;
    }
  }
  const uint32_t due = BlowTime(13 * 6) + kLatencyMs;  // row 13: 315264, the treble in 2nds
  ASSERT_EQ(bobs.size(), 1u);
  EXPECT_GT(bobs[0], called);
  EXPECT_NEAR(bobs[0], due, 10.0);
  const auto rows = RowsRung();
  ASSERT_GE(rows.size(), 16u);
  EXPECT_EQ(rows[13], "315264");
  EXPECT_EQ(rows[15], "123564");  // the bobbed lead head
}
