/*
 * Tests the bell engine on the fixture's capture device: start-up and argument checks, how
 * bs_init_bells picks samples, pitches and pans, how blows and volumes come out in rendered
 * frames, and what happens when the sound device fails. bs_init must succeed first, and
 * bs_ring_bell plays only after bs_init_bells has built g_bsBells from a set file. Blow times come
 * from EventTimeScope, and frames render on demand at 48 kHz, so frame f is f / 48 ms. The last
 * two tests install their own devices in place of the fixture's.
 */
#include "sound/bell_sound.h"

#include "engine_fixture.h"
#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/message_peek.h"
#include "platform/null_output.h"

#include <thread>

TEST_F(EngineTest, NothingWorksBeforeTheStartAndTheStartIsChecked) {
  EXPECT_EQ(bs_init_bells(WideBdf().c_str(), 8, 60, "2212221"), BS_E_NOT_INITIALISED);
  EXPECT_EQ(bs_ring_bell(0), BS_E_NOT_INITIALISED);
  EXPECT_EQ(bs_change_volume(0, 50), BS_E_NOT_INITIALISED);
  BS_VOICE_HANDLE h = 0;
  EXPECT_EQ(bs_register_voice(Sample("v.wav").c_str(), &h), BS_E_NOT_INITIALISED);
  // Mix buffer type 4 is refused before the engine starts.
  EXPECT_EQ(bs_init(1, 4, false), BS_E_INV_MIXBUFTYPE);
  Start();
  EXPECT_EQ(bs_init(1, BS_MIXBUF_STATIC, false), BS_E_ALREADY_INITIALISED);
  EXPECT_EQ(bs_ring_bell(0), BS_E_NOT_INITIALISED);  // no bells yet
  // A start with BS_MIXBUF_SOFTWARE reports no hardware mixing.
  EXPECT_EQ(bs_has_hw_mixing(), 0);
  EXPECT_TRUE(prompts.Texts().empty());
}

// The scale must be a non-empty string of digits and the bell count must be 1 to 24. The 24 bells
// at step 1 span 23 semitones up from 40, inside the wide sample's range.
TEST_F(EngineTest, BuildArgumentsAreChecked) {
  Start();
  const std::string bdf = WideBdf();
  const struct {
    int n;
    const char* scale;
    int code;
  } cases[] = {
      {8, nullptr, BS_E_INV_SCALE}, {8, "", BS_E_INV_SCALE}, {8, "22a2", BS_E_INV_SCALE},
      {0, "2", BS_E_INV_NBELLS},    {25, "2", BS_E_INV_NBELLS}, {24, "1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(bs_init_bells(bdf.c_str(), c.n, 40, c.scale), c.code);
}

// Slot 0, the tenor, sits at -2000, and each slot after it adds a whole-number step. With 12 bells
// the step is 333, so slot 11 sits at -2000 + 11 × 333 = 1663.
TEST_F(EngineTest, PansSpreadFromTheLeftByWholeNumberSteps) {
  Start();
  const std::string bdf = WideBdf();
  const struct {
    int n;
    int first, step;
  } cases[] = {{1, -2000, 0}, {5, -2000, 1000}, {8, -2000, 500}, {12, -2000, 333}};
  for (const auto& c : cases) {
    ASSERT_EQ(bs_init_bells(bdf.c_str(), c.n, 50, "1"), 0);
    for (int slot = 0; slot < c.n; ++slot)
      EXPECT_EQ(g_bsBells[slot].nPan, c.first + slot * c.step) << c.n << " bells, slot " << slot;
  }
}

// The frequency is the sample rate times 2^(shift/12), cut to whole hertz. One semitone up is
// 44100 × 1.05946 = 46722.3, stored as 46722.
TEST_F(EngineTest, BellsAreRetunedByTheSemitoneRatio) {
  Start();
  Sample("s.wav", 44100);
  const std::string bdf = Bdf("s.bdf", "s.wav\t60\t127\t0\n");
  const struct {
    int shift;
    uint32_t frequency;
  } cases[] = {{0, 44100},  {1, 46722},  {7, 66075},  {12, 88200},
               {24, 176400}, {-12, 22050}, {-24, 11025}};
  for (const auto& c : cases) {
    ASSERT_EQ(bs_init_bells(bdf.c_str(), 1, 60 + c.shift, "2"), 0) << c.shift;
    EXPECT_EQ(g_bsBells[0].dwFrequency, c.frequency) << c.shift;
    // The device buffer is set to the same frequency the bell record holds.
    EXPECT_EQ(device->GetFrequency(g_bsBells[0].buffer), c.frequency) << c.shift;
  }
  // Shifts past two octaves are refused: 85 is 25 semitones above the sample's 60, and 35 is 25
  // below it.
  EXPECT_EQ(bs_init_bells(bdf.c_str(), 1, 85, "2"), BS_E_PITCH_SHIFT_RANGE);
  EXPECT_FALSE(g_bsBusy);
  EXPECT_EQ(bs_init_bells(bdf.c_str(), 1, 35, "2"), BS_E_PITCH_SHIFT_RANGE);
  // 24 semitones up from a 96 kHz recording is beyond what the mixer plays.
  Sample("hi.wav", 96000);
  // Pitch 64 is 24 semitones above the sample's 40, which asks for 96000 × 4 = 384000 Hz.
  EXPECT_EQ(bs_init_bells(Bdf("hi.bdf", "hi.wav\t40\t127\t0\n").c_str(), 1, 64, "2"),
            BS_E_DIRECTSOUND_FREQUENCY);
}

// A bell uses the first record, in file order, whose lowest-to-highest range holds its pitch, and
// it is shifted from that record's own pitch. Pitch 52 lies in both a (50 to 54) and b (52 to 60),
// so it takes a and sounds at 22050 × 2^(2/12) = 24750.
TEST_F(EngineTest, EachBellTakesTheFirstSampleWhoseRangeHoldsItsPitch) {
  Start();
  Sample("a.wav", 22050);
  Sample("b.wav", 32000);
  Sample("c.wav", 44100);
  // Tenor 50, scale 2: pitches 50, 52, ..., 64 from the tenor up.
  const std::string bdf = Bdf("abc.bdf",
                              "a.wav\t50\t54\t50\n"
                              "b.wav\t55\t60\t52\n"  // overlaps a: a comes first
                              "c.wav\t62\t62\t61\n");
  ASSERT_EQ(bs_init_bells(bdf.c_str(), 7, 50, "2"), 0);
  // 50, 52, 54 from a; 56, 58, 60 from b; 62 from c.
  const uint32_t expected[] = {22050, 24750, 27781, 33902, 38054, 42714, 44100};
  for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(g_bsBells[slot].dwFrequency, expected[slot]);
  // Bell 8 would be pitch 64, which no sample covers.
  EXPECT_EQ(bs_init_bells(bdf.c_str(), 8, 50, "2"), BS_E_PITCH_NOT_COVERED);
  EXPECT_EQ(g_bsNumBells, 7);  // the last good build stands
}

TEST_F(EngineTest, ABlowSoundsAtItsEventTimePlusTheLatencyAndRestarts) {
  Start();
  ASSERT_EQ(bs_init_bells(WideBdf().c_str(), 6, 60, "2212221"), 0);
  // Bell 5 is the tenor: slot 0, the sample's own pitch, the leftmost pan.
  EXPECT_EQ(g_bsBells[0].nPan, -2000);
  {
    EventTimeScope event(100);
    ASSERT_EQ(bs_ring_bell(5), 0);
  }
  {
    EventTimeScope event(105);
    // The second blow starts at frame (105 + 10) × 48 = 5520, and its 480-frame sample ends at
    // frame 6000. Silence from there shows the first blow did not play on past the cut.
    ASSERT_EQ(bs_ring_bell(5), 0);  // struck again while it sounds
  }
  capture->RenderFrames(9600);
  EXPECT_EQ(Onset(), 5280u);  // (100 + 10) ms at 48 kHz
  // The second blow cut the first at its own start and plays from the beginning.
  EXPECT_EQ(Onset(5520 + 480), SIZE_MAX);
  // Frame 5999, the last of the second blow, still sounds, so that blow began at its first frame.
  EXPECT_GT(std::fabs(Left(5520 + 479)), 0.0f);
  // Pan 2000 to the left: -20 dB on the right.
  EXPECT_NEAR(Right(5300) / Left(5300), 0.1, 1e-3);
  // Only bells 0 to 5 exist.
  EXPECT_EQ(bs_ring_bell(6), BS_E_BELL_OUT_OF_RANGE);
  EXPECT_EQ(bs_ring_bell(-1), BS_E_BELL_OUT_OF_RANGE);
}

// The percent sets the attenuation. Gain 0.446684 for 93 is -7 dB and 0.003162 for 50 is -50 dB.
// Percents above 100 are held at full, and a negative percent is silent.
TEST_F(EngineTest, VolumeIsHundredthsOfADecibelBelowFull) {
  Start();
  ASSERT_EQ(bs_init_bells(WideBdf().c_str(), 1, 60, "2"), 0);
  // With a centred pan the left channel carries the full level times the gain.
  ASSERT_EQ(bs_change_pan(0, 0), 0);
  // The sample level 16384 as a fraction of full scale, that is 0.5.
  const float full = 16384 / 32768.0f;
  const struct {
    int percent;
    float gain;
  } cases[] = {{100, 1.0f}, {93, 0.446684f}, {150, 1.0f}, {50, 0.003162f}, {-5, 0.0f}};
  for (const auto& c : cases) {
    ASSERT_EQ(bs_change_volume(0, c.percent), 0);
    capture->Clear();
    // The blow is timed at the device's current position, so with the 10 ms latency it starts at
    // frame 480 of the new capture. Its 480 frames then cover frame 700.
    EventTimeScope now(static_cast<uint32_t>(device->FramesDone() / 48));
    ASSERT_EQ(bs_ring_bell(0), 0);
    capture->RenderFrames(960);
    EXPECT_NEAR(Left(700), full * c.gain, 1e-4f) << c.percent;
  }
  EXPECT_EQ(bs_change_volume(1, 50), BS_E_BELL_OUT_OF_RANGE);
  EXPECT_EQ(bs_change_pan(1, 0), BS_E_BELL_OUT_OF_RANGE);
}

// The message peeker runs while bs_init_bells is building, so each bs_ring_bell it makes meets a
// build in progress. Those calls return 0 but produce no sound.
TEST_F(EngineTest, ABlowDuringABuildIsIgnored) {
  Start();
  const std::string bdf = WideBdf();
  ASSERT_EQ(bs_init_bells(bdf.c_str(), 4, 60, "2"), 0);
  std::vector<int> results;
  SetMessagePeeker([&](WindowHandle) { results.push_back(bs_ring_bell(0)); });
  ASSERT_EQ(bs_init_bells(bdf.c_str(), 4, 62, "2"), 0);
  SetMessagePeeker(nullptr);
  ASSERT_FALSE(results.empty());
  for (int r : results) EXPECT_EQ(r, 0);
  capture->RenderFrames(4800);
  EXPECT_EQ(Onset(), SIZE_MAX);
}

// A build with the path of the last good read keeps the loaded samples and the buffers of
// unchanged bells. A failed read clears g_bsLastBdfPath, so the next build of the same path reads
// it again and makes new buffers.
TEST_F(EngineTest, BellSetsAreReadAgainOnlyWhenTheyChangeOrFailed) {
  Start();
  const std::string good = WideBdf();
  ASSERT_EQ(bs_init_bells(good.c_str(), 4, 60, "2"), 0);
  const AudioBufferId tenor = g_bsBells[0].buffer;
  // The same path again: not read again, and unchanged bells keep their buffers.
  ASSERT_EQ(bs_init_bells(good.c_str(), 4, 60, "2"), 0);
  EXPECT_EQ(g_bsBells[0].buffer, tenor);
  EXPECT_EQ(bs_init_bells(dir.File("missing.bdf").c_str(), 4, 60, "2"), BS_E_BAD_BDF);
  EXPECT_STREQ(g_bsLastBdfPath, "");
  EXPECT_EQ(bs_ring_bell(0), 0);  // the last good bells still ring
  ASSERT_EQ(bs_init_bells(good.c_str(), 4, 60, "2"), 0);
  EXPECT_NE(g_bsBells[0].buffer, tenor);  // read again, so made again
  EXPECT_STREQ(g_bsLastBdfPath, good.c_str());
}

TEST_F(EngineTest, ExitReleasesEveryBellSlot) {
  Start();
  const std::string bdf = WideBdf();
  ASSERT_EQ(bs_init_bells(bdf.c_str(), 8, 60, "2"), 0);
  // Shrinking from 8 bells to 3 leaves slot 7's buffer on the device, stopped. bs_exit then
  // releases every slot and the samples, after which nothing works until bs_init runs again.
  const AudioBufferId seventh = g_bsBells[7].buffer;
  ASSERT_EQ(bs_init_bells(bdf.c_str(), 3, 60, "2"), 0);
  EXPECT_EQ(device->IsPlaying(seventh), false);  // slots above the bells keep their buffers
  bs_exit();
  EXPECT_EQ(device->IsPlaying(seventh), std::nullopt);
  for (const auto& bell : g_bsBells) EXPECT_EQ(bell.buffer, 0u);
  EXPECT_FALSE(g_bsSamples[0].pData);
  EXPECT_EQ(bs_ring_bell(0), BS_E_NOT_INITIALISED);
}

namespace {
// The single prompt expected when the output device fails, whether at start-up or later.
const char* const kDeviceFailure =
    "Sound is not working! (bs_init failed): Internal error (1007). Please restart "
    "Vesk.\nCode: BS_E_DIRECTSOUND_CREATE.";
}

// On an output that cannot play, bs_init still succeeds and bells build and ring silently. The
// failure is shown once, not once per call.
TEST(EngineDevice, WithoutASoundDeviceTheEngineSaysSoOnceAndRunsSilently) {
  RecordingPrompts prompts;
  AudioDevice null(std::make_unique<NullOutput>(), true);
  InstallAudioDevice(&null);
  ASSERT_EQ(bs_init(1, BS_MIXBUF_SOFTWARE, false), 0);
  TempDir dir;
  wave_bytes::Write(dir.File("s.wav"), wave_bytes::Pcm(wave_bytes::Samples16({1, 2, 3})));
  wave_bytes::Write(dir.File("s.bdf"), "BDF\tx\ns.wav\t60\t70\t50\n");
  ASSERT_EQ(bs_init_bells(dir.File("s.bdf").c_str(), 4, 60, "2"), 0);
  EXPECT_EQ(bs_ring_bell(0), 0);
  EXPECT_EQ(bs_ring_bell(0), 0);
  bs_exit();
  InstallAudioDevice(nullptr);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kDeviceFailure});
}

// With a real-time output and a 100 ms stall limit, stopping the output makes the device, once the
// limit has passed, mark itself failed and switch to the Null output. The prompt is shown once.
TEST(EngineDevice, AnOutputThatStopsIsReplacedByOneThatKeepsTime) {
  RecordingPrompts prompts;
  CaptureOutput::Options options;
  options.realTime = true;
  options.keep = false;
  AudioDevice device(std::make_unique<CaptureOutput>(options));
  device.SetStallLimit(std::chrono::milliseconds(100));
  InstallAudioDevice(&device);
  ASSERT_EQ(bs_init(1, BS_MIXBUF_SOFTWARE, false), 0);
  TempDir dir;
  wave_bytes::Write(dir.File("s.wav"), wave_bytes::Pcm(wave_bytes::Samples16({1, 2, 3})));
  wave_bytes::Write(dir.File("s.bdf"), "BDF\tx\ns.wav\t60\t70\t50\n");
  ASSERT_EQ(bs_init_bells(dir.File("s.bdf").c_str(), 4, 60, "2"), 0);
  EXPECT_EQ(bs_ring_bell(0), 0);
  device.Output().Stop();  // the device goes away
  EXPECT_EQ(bs_ring_bell(0), 0);
  // Sleeping past the stall limit lets the device notice the stopped output before the next blow.
  std::this_thread::sleep_for(device.StallLimit() + std::chrono::milliseconds(50));
  EXPECT_EQ(bs_ring_bell(0), 0);
  EXPECT_TRUE(device.DeviceFailed());
  EXPECT_EQ(device.Output().Name(), "Null");
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kDeviceFailure});
  // The bell still ends, in silent time.
  const AudioBufferId bell = g_bsBells[3].buffer;
  // Polls for at most 100 × 5 ms until the bell stops.
  for (int i = 0; i < 100 && device.IsPlaying(bell) == true; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(device.IsPlaying(bell), false);
  bs_exit();
  InstallAudioDevice(nullptr);
}
