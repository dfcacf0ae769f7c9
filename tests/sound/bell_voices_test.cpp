/*
 * Tests the voice queue. bs_register_voice loads a WAVE file into a device buffer whose id serves
 * as the handle, and bs_play_voice queues handles. bs_service_voices starts each next queued voice
 * once the one before it has ended, returning 1 while work remains and 0 once the queue is done.
 * Voice times come from EventTimeScope and the capture device's frame count.
 */
#include "engine_fixture.h"
#include "platform/event_time.h"

namespace {

class VoiceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Start();
  }
  // Registers a 48 kHz sample of `frames` frames, 10 ms by default, and returns its handle.
  BS_VOICE_HANDLE Voice(const std::string& name, size_t frames = 480) {
    BS_VOICE_HANDLE h = 0;
    EXPECT_EQ(bs_register_voice(Sample(name, 48000, frames).c_str(), &h), 0);
    return h;
  }
  // Renders on until the engine's time reaches `ms` (frame 0 is 0 ms).
  void RenderTo(int ms) {
    // At 48 frames per millisecond, and nothing is rendered if the target is already behind.
    const int64_t target = int64_t{ms} * 48;
    if (target > device->FramesDone())
      capture->RenderFrames(static_cast<uint32_t>(target - device->FramesDone()));
  }
};

}  // namespace

// Stepping in 5 ms, each 10 ms voice ends within two steps, so servicing between renders should
// see all eight start well within 200 ms.
TEST_F(VoiceTest, EightQueueAndTheNinthIsRefused) {
  std::vector<BS_VOICE_HANDLE> voices;
  for (int i = 0; i < 8; ++i) voices.push_back(Voice("v" + std::to_string(i) + ".wav"));
  EventTimeScope now(0);
  for (auto v : voices) ASSERT_EQ(bs_play_voice(v), 0);
  EXPECT_EQ(bs_play_voice(voices[0]), BS_E_VOICE_QUEUE_FULL);
  // The first started at once; each next one starts only as the one before it ends.
  EXPECT_EQ(device->IsPlaying(voices[0]), true);
  EXPECT_EQ(device->IsPlaying(voices[1]), false);
  EXPECT_EQ(bs_service_voices(), 1);
  int spoken = 1;
  for (int ms = 0; ms < 200 && spoken < 8; ms += 5) {
    RenderTo(ms);
    // A voice counts as started only when servicing reports work and the next handle is playing.
    if (bs_service_voices() == 1 && device->IsPlaying(voices[spoken]) == true) ++spoken;
  }
  EXPECT_EQ(spoken, 8);
  RenderTo(300);
  EXPECT_EQ(bs_service_voices(), 0);
  EXPECT_EQ(bs_play_voice(voices[0]), 0);  // there is room again
  EXPECT_EQ(bs_service_voices(), 1);
}

TEST_F(VoiceTest, AnEmptyHandleCountsAsFinished) {
  const BS_VOICE_HANDLE v = Voice("v.wav");
  EventTimeScope now(0);
  // Handle 0 is accepted and taken as an already finished voice, so v queued behind it starts when
  // the queue is serviced.
  ASSERT_EQ(bs_play_voice(0), 0);
  EXPECT_EQ(g_bsQueueHead, 0);
  ASSERT_EQ(bs_play_voice(v), 0);
  EXPECT_EQ(bs_service_voices(), 1);
  EXPECT_EQ(device->IsPlaying(v), true);
}

// Freeing a queued voice releases its device buffer and sets its queue entry to 0, leaving only a
// in the voice list.
TEST_F(VoiceTest, FreedVoicesLeaveTheQueueAndTheDevice) {
  const BS_VOICE_HANDLE a = Voice("a.wav");
  const BS_VOICE_HANDLE b = Voice("b.wav");
  EventTimeScope now(0);
  ASSERT_EQ(bs_play_voice(a), 0);
  ASSERT_EQ(bs_play_voice(b), 0);
  ASSERT_EQ(bs_free_voice(b), 0);
  EXPECT_EQ(device->IsPlaying(b), std::nullopt);
  EXPECT_EQ(g_bsVoiceQueue[1], 0u);
  EXPECT_EQ(bs_free_voice(b), BS_E_VOICE_NOT_FOUND);
  EXPECT_EQ(bs_free_voice(0), BS_E_VOICE_NOT_FOUND);
  RenderTo(100);
  EXPECT_EQ(bs_service_voices(), 0);  // a ended, and b's entry is empty
  EXPECT_EQ(g_bsVoiceList->bell.buffer, a);
  EXPECT_EQ(g_bsVoiceList->pNext, nullptr);
}

TEST_F(VoiceTest, BadVoiceFilesAreRefused) {
  BS_VOICE_HANDLE h = 0;
  EXPECT_EQ(bs_register_voice(dir.File("absent.wav").c_str(), &h), BS_E_BAD_WAV);
  // The format tag 2 is not PCM: the file loads, but the device refuses its buffer, and no handle
  // or list entry is left behind.
  std::string adpcm = wave_bytes::FmtBody(2, 1, 22050, 4);
  wave_bytes::Put16(adpcm, 0);
  wave_bytes::Write(dir.File("adpcm.wav"),
                    wave_bytes::Riff(wave_bytes::Chunk("fmt ", adpcm) + wave_bytes::Chunk("data", "abcd")));
  EXPECT_EQ(bs_register_voice(dir.File("adpcm.wav").c_str(), &h), BS_E_DIRECTSOUND_BUFFER);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(g_bsVoiceList, nullptr);
}

TEST_F(VoiceTest, StoredPathsLoadWhateverTheirSlashesAndCase) {
  Sample("go.wav");
  BS_VOICE_HANDLE h = 0;
  // A backslash and an upper-case name still find go.wav in the folder.
  ASSERT_EQ(bs_register_voice((dir.Path() + "\\GO.WAV").c_str(), &h), 0);
  EXPECT_NE(h, 0u);
}
