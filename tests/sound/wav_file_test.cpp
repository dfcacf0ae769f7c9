/*
 * Tests wav_load_file on WAVE files built byte by byte with the wave_bytes helpers and written to
 * a temporary folder. A PCM file with extra chunks must load. A non-PCM file must return success
 * with nothing loaded. Each kind of broken file must return its own code. A capture saved by
 * CaptureOutput must read back with its samples. Cut or randomly damaged files must never give a
 * partial result.
 */
#include "sound/wav_file.h"

#include <gtest/gtest.h>

#include "../platform/test_temp_dir.h"
#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "wave_bytes.h"

using namespace wave_bytes;

namespace {

// Holds one load's outputs. Result starts at -1, so a 0 can only come from the loader; the empty
// pointers and zero length are what a failed load is expected to leave.
struct Loaded {
  int result = -1;
  uint32_t length = 0;
  WaveFormatPtr format;
  WaveDataPtr data;
};

// Every call writes the same file name, so each case overwrites the last before loading.
Loaded LoadBytes(const TempDir& dir, const std::string& bytes) {
  const std::string path = dir.File("t.wav");
  Write(path, bytes);
  Loaded l;
  l.result = wav_load_file(path, &l.length, &l.format, &l.data);
  return l;
}

}  // namespace

TEST(WavFile, LoadsPcmWithOtherChunksBeforeAndBetweenAndOddSizes) {
  TempDir dir;
  // A LIST chunk of odd size (pad byte) before fmt, a fact chunk between fmt and data.
  const std::string data = Samples16({1, -2, 300, -32768, 32767});
  // Chunk pads the three-byte LIST body to four, so the loader must skip size plus pad byte to
  // reach fmt, then step over fact to reach data.
  const std::string bytes = Riff(Chunk("LIST", "abc") + Chunk("fmt ", FmtBody(1, 2, 22050, 16)) +
                                 Chunk("fact", "1234") + Chunk("data", data));
  Loaded l = LoadBytes(dir, bytes);
  ASSERT_EQ(l.result, 0);
  ASSERT_TRUE(l.format && l.data);
  EXPECT_EQ(l.length, data.size());
  EXPECT_EQ(l.format->wfx.wFormatTag, 1);
  EXPECT_EQ(l.format->wfx.nChannels, 2);
  EXPECT_EQ(l.format->wfx.nSamplesPerSec, 22050u);
  // FmtBody derives the block align: 2 channels times 16 bits over 8 gives 4.
  EXPECT_EQ(l.format->wfx.nBlockAlign, 4);
  EXPECT_EQ(l.format->wfx.wBitsPerSample, 16);
  EXPECT_EQ(l.format->wfx.cbSize, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(l.data.get()), l.length), data);
}

TEST(WavFile, NonPcmLoadsWithNoFormatAndNoData) {
  TempDir dir;
  // Put16 appends cbSize 2 and "xy" supplies those two bytes, so the chunk is a complete 20-byte
  // non-PCM fmt; loading still succeeds but yields no format, no data and zero length.
  std::string fmt = FmtBody(2, 1, 22050, 4);  // ADPCM with two extra bytes
  Put16(fmt, 2);
  fmt += "xy";
  Loaded l = LoadBytes(dir, Riff(Chunk("fmt ", fmt) + Chunk("data", "abcd")));
  EXPECT_EQ(l.result, 0);
  EXPECT_FALSE(l.format);
  EXPECT_FALSE(l.data);
  EXPECT_EQ(l.length, 0u);
}

TEST(WavFile, BadFilesGiveTheirCodesAndLeaveNothing) {
  TempDir dir;
  const std::string fmt = Chunk("fmt ", FmtBody(1, 1, 8000, 8));
  std::string shortFmt = "fmt ";
  Put32(shortFmt, 14);
  shortFmt += std::string(14, '\0');
  std::string hugeData = "data";
  Put32(hugeData, 0xFFFFFFF0u);  // far more than the file holds
  hugeData += "abcd";
  std::string cutData = "data";
  Put32(cutData, 100);
  cutData += std::string(10, 'x');
  std::string extraCut = FmtBody(2, 1, 8000, 4);
  Put16(extraCut, 40);  // claims 40 extra bytes, the chunk holds 2
  extraCut += "xy";

  // Each case pairs bytes with the code the loader must return; the name labels failures. For "fmt
  // cut", the RIFF header (12 bytes) plus the fmt chunk header (8) end at byte 20, so cutting at
  // 30 leaves 10 of the 16 body bytes.
  const struct {
    const char* name;
    std::string bytes;
    int code;
  } cases[] = {
      {"empty", "", MMIOERR_CHUNKNOTFOUND},
      {"AVI form", Riff(fmt + Chunk("data", "ab"), "AVI "), WAV_E_NOT_WAVE},
      {"not RIFF", "RIFX" + Riff(fmt).substr(4), WAV_E_NOT_WAVE},
      {"no fmt", Riff(Chunk("data", "ab")), MMIOERR_CHUNKNOTFOUND},
      {"fmt under 16", Riff(shortFmt + Chunk("data", "ab")), WAV_E_NOT_WAVE},
      {"fmt cut", Riff(fmt).substr(0, 30), WAV_E_CANNOT_READ},
      {"extra bytes cut", Riff(Chunk("fmt ", extraCut)), WAV_E_NOT_WAVE},
      {"no data", Riff(fmt + Chunk("fact", "1234")), MMIOERR_CHUNKNOTFOUND},
      {"data over file", Riff(fmt + hugeData), WAV_E_CORRUPT},
      {"data cut short", Riff(fmt + cutData), WAV_E_CORRUPT},
  };
  // Every case must fail with its own code and leave no format, no data and zero length.
  for (const auto& c : cases) {
    Loaded l = LoadBytes(dir, c.bytes);
    EXPECT_EQ(l.result, c.code) << c.name;
    EXPECT_FALSE(l.format) << c.name;
    EXPECT_FALSE(l.data) << c.name;
    EXPECT_EQ(l.length, 0u) << c.name;
  }
  // Checked apart from the table because LoadBytes always writes the file first.
  Loaded missing;
  missing.result = wav_load_file(dir.File("absent.wav"), &missing.length, &missing.format, &missing.data);
  EXPECT_EQ(missing.result, WAV_E_CANNOT_OPEN);
}

TEST(WavFile, ACaptureSavedAsAWaveFileReadsBack) {
  TempDir dir;
  auto out = std::make_unique<CaptureOutput>();
  CaptureOutput* capture = out.get();
  AudioDevice device(std::move(out));
  // Little-endian 0x4000 is 16384, half of full scale; the buffer is one mono 16-bit frame.
  const uint8_t level[] = {0x00, 0x40};  // 0.5
  const AudioBufferId b = device.CreateBuffer(PcmFormat{1, 16, 48000}, level, 2);
  device.SetPan(b, 10000);
  device.Play(b, GetTimeBase());
  // 960 stereo 16-bit frames are 960 times 4 bytes, which is the length expected back.
  capture->RenderFrames(960);
  ASSERT_TRUE(capture->WriteWaveFile(dir.File("out.wav")));
  Loaded l;
  l.result = wav_load_file(dir.File("out.wav"), &l.length, &l.format, &l.data);
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.format->wfx.nChannels, 2);
  EXPECT_EQ(l.format->wfx.nSamplesPerSec, 48000u);
  ASSERT_EQ(l.length, 960u * 4);
  // Reads the i-th little-endian 16-bit sample; stereo frames interleave left then right, so frame
  // f is at(2f) and at(2f+1).
  auto at = [&](size_t i) { return static_cast<int16_t>(l.data[2 * i] | l.data[2 * i + 1] << 8); };
  EXPECT_EQ(at(2 * 480), 0);               // left, panned away
  EXPECT_NEAR(at(2 * 480 + 1), 16384, 1);  // right
  EXPECT_EQ(at(2 * 481 + 1), 0);           // one frame long
}

TEST(WavFile, CutOrCorruptFilesNeverLoadHalfway) {
  TempDir dir;
  const std::string good = Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16)) + Chunk("LIST", "info") +
                                Chunk("data", Samples16({1, 2, 3, 4, 5, 6})));
  // Every prefix shorter than the whole file, from empty upward, must fail and yield no data.
  for (size_t n = 0; n < good.size(); ++n) {
    Loaded l = LoadBytes(dir, good.substr(0, n));
    EXPECT_NE(l.result, 0) << n;
    EXPECT_FALSE(l.data) << n;
  }
  // A fixed-seed linear congruential step makes the 300 damaged files the same on every run. Each
  // file gets three bytes overwritten, with positions taken from the middle bits and values from
  // the top bits.
  uint32_t seed = 1;
  for (int i = 0; i < 300; ++i) {
    std::string bad = good;
    for (int k = 0; k < 3; ++k) {
      seed = seed * 1103515245 + 12345;
      bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 24);
    }
    Loaded l = LoadBytes(dir, bad);
    // Damage can land where the file still parses, such as in sample bytes; then the only
    // requirement is that the data does not exceed the file.
    if (l.result != 0) {
      EXPECT_FALSE(l.format);
      EXPECT_FALSE(l.data);
    } else if (l.data) {
      EXPECT_LE(l.length, bad.size());
    }
  }
}
