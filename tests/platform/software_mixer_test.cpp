#include "platform/software_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/event_time.h"
#include "platform/null_output.h"

namespace {

using std::chrono::milliseconds;

std::vector<uint8_t> Mono16(const std::vector<float>& values) {
  std::vector<uint8_t> bytes;
  for (float v : values) {
    const auto s = static_cast<int16_t>(std::lround(v * 32767));
    bytes.push_back(static_cast<uint8_t>(s & 0xFF));
    bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
  }
  return bytes;
}

// An audio device whose output renders into memory on demand; frame 0 is GetTimeMs() 0.
class MixerTest : public ::testing::Test {
 protected:
  MixerTest() {
    auto out = std::make_unique<CaptureOutput>();
    capture = out.get();
    device = std::make_unique<AudioDevice>(std::move(out));
  }
  AudioBufferId Buffer(const std::vector<float>& values, uint32_t rate = 48000) {
    const auto bytes = Mono16(values);
    return device->CreateBuffer(PcmFormat{1, 16, rate}, bytes.data(),
                                static_cast<uint32_t>(bytes.size()));
  }
  float Left(size_t frame) const { return capture->Samples()[2 * frame]; }
  float Right(size_t frame) const { return capture->Samples()[2 * frame + 1]; }
  // The first frame from `from` on whose left channel is not silent.
  size_t Onset(size_t from = 0) const {
    for (size_t f = from; f < capture->FrameCount(); ++f)
      if (std::fabs(Left(f)) > 1e-6f) return f;
    return SIZE_MAX;
  }
  static SteadyTime At(int ms) { return GetTimeBase() + milliseconds(ms); }

  CaptureOutput* capture;
  std::unique_ptr<AudioDevice> device;
};

}  // namespace

TEST_F(MixerTest, APlayStartsAtItsStampPlusTheLatencyToTheFrame) {
  const AudioBufferId b = Buffer(std::vector<float>(100, 0.5f));
  ASSERT_NE(b, 0u);
  ASSERT_TRUE(device->Play(b, At(100) + std::chrono::microseconds(250)));
  capture->RenderFrames(48000 / 5);
  // (100.25 ms + 10 ms) at 48 kHz.
  EXPECT_EQ(Onset(), 5292u);
  EXPECT_NEAR(Left(5292), 0.5f, 1e-4f);
  EXPECT_NEAR(Left(5391), 0.5f, 1e-4f);
  EXPECT_EQ(Onset(5392), SIZE_MAX);  // and it ends with its sample
  EXPECT_EQ(device->IsPlaying(b), false);
}

TEST_F(MixerTest, APlayWhoseTimeHasPassedStartsAtOnce) {
  const AudioBufferId b = Buffer(std::vector<float>(100, 0.5f));
  capture->RenderFrames(4800);
  ASSERT_TRUE(device->Play(b, At(0)));
  EXPECT_EQ(device->IsPlaying(b), true);
  capture->RenderFrames(4800);
  EXPECT_EQ(Onset(), 4800u);
}

TEST_F(MixerTest, RetunedAnOctaveUpItsPeriodHalves) {
  // A sine of period 64 frames at 48 kHz, played at 96 kHz.
  std::vector<float> sine(48000);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = 0.8f * std::sin(2 * M_PI * i / 64.0);
  const AudioBufferId b = Buffer(sine);
  ASSERT_TRUE(device->SetFrequency(b, 96000));
  ASSERT_TRUE(device->Play(b, At(0)));
  capture->RenderFrames(48000);
  const size_t start = 480;
  int crossings = 0;
  double worst = 0;
  for (size_t f = start; f < start + 9600; ++f) {
    if (Left(f) < 0 && Left(f + 1) >= 0) ++crossings;
    const double ideal = 0.8 * std::sin(2 * M_PI * (f - start) / 32.0);
    worst = std::max(worst, std::fabs(Left(f) - ideal));
  }
  EXPECT_EQ(crossings, 300);  // 9600 frames / 32
  EXPECT_LT(worst, 0.01);     // clean, not just the right pitch
  // The frequency range of the mixer.
  EXPECT_FALSE(device->SetFrequency(b, SoftwareMixer::kMinFrequency - 1));
  EXPECT_FALSE(device->SetFrequency(b, SoftwareMixer::kMaxFrequency + 1));
  EXPECT_TRUE(device->SetFrequency(b, SoftwareMixer::kMaxFrequency));
  EXPECT_EQ(device->GetFrequency(b), SoftwareMixer::kMaxFrequency);
}

TEST_F(MixerTest, PanAndVolumeAttenuateEachChannelInHundredthsOfADecibel) {
  const struct {
    int pan, volume;
    float left, right;
  } cases[] = {
      {0, 0, 0.5f, 0.5f},
      {1000, 0, 0.5f * 0.316228f, 0.5f},       // -10 dB on the left
      {-2000, -600, 0.5f * 0.501187f, 0.5f * 0.050119f},
      {10000, 0, 0.0f, 0.5f},                  // full right: left silent
      {0, -10000, 0.0f, 0.0f},
  };
  const AudioBufferId b = Buffer(std::vector<float>(10, 0.5f));
  capture->RenderFrames(480);  // so that every play below is due at once
  for (const auto& c : cases) {
    ASSERT_TRUE(device->SetPan(b, c.pan));
    ASSERT_TRUE(device->SetVolume(b, c.volume));
    capture->Clear();
    device->Play(b, At(0));
    capture->RenderFrames(480);
    EXPECT_NEAR(Left(2), c.left, 1e-4f) << c.pan << " " << c.volume;
    EXPECT_NEAR(Right(2), c.right, 1e-4f) << c.pan << " " << c.volume;
  }
  EXPECT_FALSE(device->SetPan(b, 10001));
  EXPECT_FALSE(device->SetVolume(b, 1));
}

TEST_F(MixerTest, ARestartCutsTheOldSoundAtTheNewStart) {
  std::vector<float> ramp(48000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.1f + 0.8f * i / ramp.size();
  const AudioBufferId b = Buffer(ramp);
  ASSERT_TRUE(device->Play(b, At(0)));
  ASSERT_TRUE(device->Play(b, At(20)));
  capture->RenderFrames(4800);
  EXPECT_EQ(Onset(), 480u);
  EXPECT_NEAR(Left(1439), ramp[959], 1e-4f);  // the first blow up to the second's start
  EXPECT_NEAR(Left(1440), ramp[0], 1e-4f);    // then the second from the beginning, alone
  EXPECT_NEAR(Left(1441), ramp[1], 1e-4f);
  EXPECT_EQ(device->IsPlaying(b), true);
  ASSERT_TRUE(device->Stop(b));
  EXPECT_EQ(device->IsPlaying(b), false);
  capture->Clear();
  capture->RenderFrames(480);
  EXPECT_EQ(Onset(), SIZE_MAX);
}

TEST_F(MixerTest, PlaysStampedOutOfOrderEachSoundAndThenTheBufferIsDone) {
  const AudioBufferId b = Buffer(std::vector<float>(2000, 0.5f));
  ASSERT_TRUE(device->Play(b, At(30)));
  ASSERT_TRUE(device->Play(b, At(0)));  // stamped earlier, asked later
  capture->RenderFrames(4800);
  EXPECT_EQ(Onset(), 480u);
  EXPECT_NEAR(Left(1919), 0.5f, 1e-4f);  // the first, cut at 40 ms by the other
  EXPECT_NEAR(Left(3919), 0.5f, 1e-4f);  // which plays whole
  EXPECT_EQ(Onset(3920), SIZE_MAX);
  EXPECT_EQ(device->IsPlaying(b), false);

  // A short sound that ends before a later play of it starts in the same block is not the
  // last: the buffer plays on into the next block.
  const AudioBufferId s = Buffer(std::vector<float>(10, 0.5f));
  capture->Clear();
  ASSERT_TRUE(device->Play(s, At(100)));                                           // frame 5280
  ASSERT_TRUE(device->Play(s, At(100) + std::chrono::nanoseconds(583334)));  // frame 5308
  capture->RenderFrames(5312 - 4800);  // to the end of the block [5184, 5312) holding both
  EXPECT_EQ(device->IsPlaying(s), true);
  capture->RenderFrames(128);
  EXPECT_EQ(device->IsPlaying(s), false);
}

TEST_F(MixerTest, FormatsAndReleasedBuffers) {
  // 8-bit stereo: unsigned samples, each channel its own.
  const uint8_t stereo8[] = {192, 64, 192, 64};
  const AudioBufferId s = device->CreateBuffer(PcmFormat{2, 8, 48000}, stereo8, 4);
  ASSERT_NE(s, 0u);
  device->Play(s, At(0));
  capture->RenderFrames(960);
  EXPECT_NEAR(Left(480), 0.5f, 1e-4f);
  EXPECT_NEAR(Right(480), -0.5f, 1e-4f);

  const uint8_t bytes[4] = {};
  EXPECT_EQ(device->CreateBuffer(PcmFormat{3, 16, 48000}, bytes, 4), 0u);
  EXPECT_EQ(device->CreateBuffer(PcmFormat{1, 24, 48000}, bytes, 4), 0u);
  EXPECT_EQ(device->CreateBuffer(PcmFormat{1, 16, 48000}, bytes, 1), 0u);  // no whole frame
  EXPECT_EQ(device->CreateBuffer(PcmFormat{1, 16, 50}, bytes, 4), 0u);

  ASSERT_TRUE(device->ReleaseBuffer(s));
  EXPECT_EQ(device->IsPlaying(s), std::nullopt);
  EXPECT_FALSE(device->Play(s, At(0)));
  capture->RenderFrames(480);
  const AudioBufferId next = device->CreateBuffer(PcmFormat{1, 16, 48000}, bytes, 4);
  EXPECT_NE(next, 0u);
  EXPECT_NE(next, s);  // a stale id never names a new buffer
}

TEST(NullOutput, KeepsTimeSoPlaysEnd) {
  AudioDevice device(std::make_unique<NullOutput>(), true);
  EXPECT_TRUE(device.DeviceFailed());
  const std::vector<uint8_t> bytes(2 * 480, 1);  // 10 ms
  const AudioBufferId b = device.CreateBuffer(PcmFormat{1, 16, 48000}, bytes.data(), 960);
  ASSERT_TRUE(device.Play(b, std::chrono::steady_clock::now()));
  EXPECT_EQ(device.IsPlaying(b), true);
  for (int i = 0; i < 400 && device.IsPlaying(b) == true; ++i)
    std::this_thread::sleep_for(milliseconds(5));
  EXPECT_EQ(device.IsPlaying(b), false);
}

TEST(MixerClock, LateWakeUpsOfTheOutputDoNotMoveAStart) {
  // An output whose blocks are stamped when it woke: up to 2 ms after they were due.
  SoftwareMixer mixer(48000, milliseconds(10));
  const auto t0 = std::chrono::steady_clock::now();
  const std::vector<uint8_t> bytes(2 * 100, 0x20);
  const AudioBufferId b = mixer.CreateBuffer(PcmFormat{1, 16, 48000}, bytes.data(), 200);
  std::vector<float> block(256);
  std::vector<float> out;
  uint32_t seed = 7;
  auto lateness = [&] {
    seed = seed * 1103515245 + 12345;
    return std::chrono::microseconds((seed >> 8) % 2000);
  };
  for (int64_t n = 0; n < 400; ++n) {
    if (n == 200) mixer.Play(b, t0 + milliseconds(700));  // due at frame (700 + 10) * 48
    const auto due = t0 + std::chrono::nanoseconds(n * 128 * 1'000'000'000LL / 48000);
    mixer.Render(block.data(), 128, due + (n == 0 ? std::chrono::microseconds(1500) : lateness()));
    out.insert(out.end(), block.begin(), block.end());
  }
  size_t onset = 0;
  while (onset < out.size() / 2 && out[2 * onset] == 0.0f) ++onset;
  EXPECT_NEAR(static_cast<double>(onset), 710 * 48, 1.0);  // within a frame (21 us)
}

TEST(MixerClock, TheOutputLosingTimeMovesTheMappingOnceItPersists) {
  // One callback 15 ms late changes nothing; a 100 ms stall of the output (its frames stop while
  // time goes on) is followed within a few callbacks.
  SoftwareMixer mixer(48000, milliseconds(10));
  const auto t0 = std::chrono::steady_clock::now();
  const std::vector<uint8_t> bytes(2 * 100, 0x20);
  const AudioBufferId early = mixer.CreateBuffer(PcmFormat{1, 16, 48000}, bytes.data(), 200);
  const AudioBufferId late = mixer.CreateBuffer(PcmFormat{1, 16, 48000}, bytes.data(), 200);
  std::vector<float> block(256), out;
  for (int64_t n = 0; n < 800; ++n) {
    if (n == 100) mixer.Play(early, t0 + milliseconds(300));
    if (n == 590) mixer.Play(late, t0 + milliseconds(1700));
    auto due = t0 + std::chrono::nanoseconds(n * 128 * 1'000'000'000LL / 48000);
    if (n == 105) due += milliseconds(15);
    if (n >= 400) due += milliseconds(100);
    mixer.Render(block.data(), 128, due);
    out.insert(out.end(), block.begin(), block.end());
  }
  std::vector<size_t> onsets;
  for (size_t f = 1; f < out.size() / 2; ++f)
    if (out[2 * f] != 0.0f && out[2 * f - 2] == 0.0f) onsets.push_back(f);
  ASSERT_EQ(onsets.size(), 2u);
  EXPECT_EQ(onsets[0], 310u * 48);
  EXPECT_EQ(onsets[1], (1700u + 10 - 100) * 48);
}

// Clicks stamped at uneven times over four seconds, rendered by a capture that behaves as
// described; returns how far each onset lies from its stamp plus the latency, in ms.
std::vector<double> OnsetErrorsMs(CaptureOutput::Options options) {
  options.maxFrames = 5 * options.sampleRate;
  auto out = std::make_unique<CaptureOutput>(options);
  CaptureOutput* capture = out.get();
  AudioDevice device(std::move(out));
  const std::vector<uint8_t> bytes(2 * 200, 0x20);  // a 200-frame click
  std::vector<AudioBufferId> bells;
  for (int i = 0; i < 8; ++i)
    bells.push_back(device.CreateBuffer(PcmFormat{1, 16, options.sampleRate}, bytes.data(), 400));
  const double latencyMs = std::chrono::duration<double, std::milli>(device.Latency()).count();
  std::vector<double> stamps;
  for (double t = 50; t < 3900; t += 37.3) stamps.push_back(t);
  // Each play is asked for one callback before it is due, as a UI thread on time would.
  size_t next = 0;
  const double blockMs = 1000.0 * options.framesPerBuffer / options.sampleRate;
  while (capture->FrameCount() < 4 * options.sampleRate) {
    const double nowMs = 1000.0 * capture->FrameCount() / options.sampleRate;
    for (; next < stamps.size() && stamps[next] <= nowMs + blockMs; ++next)
      device.Play(bells[next % bells.size()],
                  options.start + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::duration<double, std::milli>(stamps[next])));
    capture->RenderFrames(options.framesPerBuffer);
  }
  std::vector<double> errors;
  const auto& s = capture->Samples();
  size_t k = 0;
  for (size_t f = 1; f < s.size() / 2 && k < stamps.size(); ++f) {
    if (s[2 * f] != 0.0f && s[2 * f - 2] == 0.0f)
      errors.push_back(1000.0 * f / options.sampleRate - (stamps[k++] + latencyMs));
  }
  EXPECT_EQ(errors.size(), stamps.size());
  return errors;
}

TEST(MixerClock, BurstsOfCallbacksDoNotMoveAStart) {
  // A 1024-frame host period asked for as eight back-to-back 128-frame callbacks, each burst
  // up to 2 ms late, scheduled a period plus 5 ms ahead; with and without host timing.
  for (const uint32_t rate : {44100u, 48000u}) {
    for (const bool dac : {false, true}) {
      CaptureOutput::Options options;
      options.sampleRate = rate;
      options.periodFrames = 1024;
      options.wakeJitter = std::chrono::milliseconds(2);
      options.reportDacTime = dac;
      options.latency = std::chrono::nanoseconds(1024 * 1'000'000'000LL / rate) + milliseconds(5);
      options.start = GetTimeBase() + milliseconds(1000);
      double worst = 0;
      for (double e : OnsetErrorsMs(options)) worst = std::max(worst, std::fabs(e));
      EXPECT_LT(worst, 0.5) << rate << " Hz" << (dac ? ", with DAC times" : "");
    }
  }
}

TEST(MixerThreads, BuffersComeAndGoWhileTheOutputRuns) {
  CaptureOutput::Options options;
  options.realTime = true;
  options.keep = false;
  AudioDevice device(std::make_unique<CaptureOutput>(options));
  const std::vector<uint8_t> bytes(2 * 480, 0x10);
  int made = 0;
  for (int i = 0; i < 600; ++i) {
    const AudioBufferId b = device.CreateBuffer(PcmFormat{1, 16, 48000}, bytes.data(), 960);
    if (b == 0) {
      std::this_thread::sleep_for(milliseconds(1));  // released slots come back as the output runs
      continue;
    }
    ++made;
    device.SetFrequency(b, 44100 + i);
    device.Play(b, std::chrono::steady_clock::now());
    if (i % 3) device.Stop(b);
    ASSERT_TRUE(device.ReleaseBuffer(b));
  }
  EXPECT_GT(made, 500);
}

TEST(EventTime, StampsBecomeInstantsOnTheClockOfTheirMilliseconds) {
  EXPECT_FALSE(CurrentEventTime().has_value());
  {
    EventTimeScope event(1234);
    EXPECT_EQ(SoundStampMs(), 1234u);
    {
      EventTimeScope inner(99);
      EXPECT_EQ(CurrentEventTime(), 99u);
    }
    EXPECT_EQ(CurrentEventTime(), 1234u);
  }
  EXPECT_FALSE(CurrentEventTime().has_value());
  EXPECT_EQ(StampToSteady(1234), GetTimeBase() + milliseconds(1234));
  // A stamp from just before the millisecond count last wrapped lies in the past, not 49 days on.
  EXPECT_LT(StampToSteady(0xFFFFFFF0u), GetTimeBase());
}
