// A plain course rung through the sound front end and the engine into a captured output, with
// a bell set of short pure tones (each dies before the next blow): every blow must start at its
// time and sound at its pitch, and the Bob prompt played between blows must be heard at once.

#include <cmath>
#include <filesystem>

#include "engine_fixture.h"
#include "pure_tones.h"
#include "platform/event_time.h"
#include "sound/sound.h"

namespace {

using namespace pure_tones;

constexpr int kBlowMs = 200;

// The rows of a plain course of Plain Bob Minor (x16x16x16x16x16x12), rounds first and last.
std::vector<std::vector<int>> PlainBobMinor() {
  std::vector<int> row = {0, 1, 2, 3, 4, 5};
  std::vector<std::vector<int>> rows = {row};
  for (int lead = 0; lead < 5; ++lead)
    for (int change = 0; change < 12; ++change) {
      // x swaps every pair; 16 keeps the lead and lie; 12 (the lead end) keeps seconds too.
      const int firstSwap = change % 2 == 0 ? 0 : change == 11 ? 2 : 1;
      for (int p = firstSwap; p + 1 < 6; p += 2) std::swap(row[p], row[p + 1]);
      rows.push_back(row);
    }
  return rows;
}

class RingCourse : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(dir.File("prompts"));
    WriteBellsAndBob(dir.Path());
    m_savedDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
  }
  void TearDown() override {
    std::filesystem::current_path(m_savedDir);
    EngineTest::TearDown();
  }
  // Renders on to `ms`, handing back (as one channel) what sounded since the last call.
  std::vector<float> RenderTo(int ms) {
    const int64_t target = int64_t{ms} * kRate / 1000;
    if (target > device->FramesDone())
      capture->RenderFrames(static_cast<uint32_t>(target - device->FramesDone()));
    std::vector<float> mono(capture->FrameCount());
    for (size_t f = 0; f < mono.size(); ++f) mono[f] = Left(f) + Right(f);
    capture->Clear();
    return mono;
  }

 private:
  std::filesystem::path m_savedDir;
};

TEST_F(RingCourse, EveryBlowStartsOnTimeAtItsPitchAndTheBobIsHeard) {
  CSound sound;
  sound.Init(1, true);  // the missing prompts are reported; the bob is there
  ASSERT_TRUE(sound.EngineStarted());
  const int tenorPitch = 57;
  sound.InitBells(6, "tones.bdf", tenorPitch);
  ASSERT_TRUE(sound.BellsLoaded());
  // The bells of the major scale down from the treble: treble 66, ..., tenor 57.
  const int pitch[6] = {66, 64, 62, 61, 59, 57};

  const auto rows = PlainBobMinor();
  ASSERT_EQ(rows.back(), rows.front());
  const size_t bobRow = 24;
  std::vector<std::pair<int, int>> blows;  // (time, bell)
  int t = 500;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r % 2 == 0) t += kBlowMs;  // the handstroke gap
    for (int bell : rows[r]) {
      blows.emplace_back(t, bell);
      t += kBlowMs;
    }
  }
  int checked = 0;
  for (size_t i = 0; i < blows.size(); ++i) {
    const auto [time, bell] = blows[i];
    for (float x : RenderTo(time)) ASSERT_LT(std::fabs(x), 1e-3f) << "sound in the handstroke gap";
    {
      EventTimeScope now(static_cast<uint32_t>(time));
      sound.RingBell(bell, false, (i / 6) % 2 == 0, (i / 6) % 2 == 1);
      if (i == bobRow * 6) sound.PlayPrompt(PROMPT_BOB);
    }
    const std::vector<float> heard = RenderTo(time + kBlowMs);
    size_t onset = 0;
    while (onset < heard.size() && std::fabs(heard[onset]) < 1e-3f) ++onset;
    const double onsetMs = onset * 1000.0 / kRate;
    EXPECT_NEAR(onsetMs, kLatencyMs, 1.0) << "blow " << i;
    const std::vector<float> sounding(heard.begin() + static_cast<long>(onset), heard.end());
    if (i == bobRow * 6) {
      EXPECT_GT(Strength(sounding, kBobHz), 0.05) << "the bob";
      continue;
    }
    EXPECT_LT(Strength(sounding, kBobHz), 0.01) << "blow " << i;
    const double expected = PitchHz(pitch[bell]);
    EXPECT_NEAR(Frequency(sounding), expected, expected * 0.01) << "blow " << i << " bell " << bell;
    ++checked;
  }
  EXPECT_EQ(checked, 61 * 6 - 1);
  EXPECT_EQ(g_nRingBellFailures, 0);
}

}  // namespace
