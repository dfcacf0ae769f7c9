// Sound files that someone may send to hold the program up: folders, FIFOs and devices named
// as bell sets or samples, and WAVE files made of a great many chunks.

#include <gtest/gtest.h>

#include "../platform/hostile_paths.h"
#include "../platform/test_temp_dir.h"
#include "sound/bell_definition.h"
#include "sound/bell_sound_codes.h"
#include "sound/wav_file.h"
#include "wave_bytes.h"

using namespace wave_bytes;

TEST(HostileSoundFiles, FoldersFifosAndDevicesAreRefusedWithoutBlocking) {
  TempDir dir;
  Write(dir.File("low.wav"), Pcm(Samples16({1, 2, 3, 4})));
  for (const auto& p : MakeHostilePaths(dir.Path(), "s.wav")) {
    FifoWatchdog watchdog(p.path);
    uint32_t length = 7;
    WaveFormatPtr format;
    WaveDataPtr data;
    EXPECT_EQ(wav_load_file(p.path, &length, &format, &data), WAV_E_CANNOT_OPEN) << p.kind;
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(format || data);

    BS_SAMPLE* set = nullptr;
    EXPECT_EQ(ReadBdf(p.path.c_str(), &set), BS_E_BAD_BDF) << p.kind;
    // A bell set that names it as a sample (the device only by its absolute path, which a
    // sample name cannot be): the samples before it stay.
    if (std::string(p.kind) != "device") {
      const std::string name = p.path.substr(dir.Path().size() + 1);
      Write(dir.File("set.bdf"), "BDF\tx\nlow.wav\t45\t52\t40\n" + name + "\t60\t70\t53\n");
      EXPECT_EQ(ReadBdf(dir.File("set.bdf").c_str(), &set), BS_E_BAD_WAV) << p.kind;
      EXPECT_TRUE(g_bsSamples[0].pData);
    }
    EXPECT_FALSE(watchdog.Fired()) << p.kind << " blocked the reader";
  }
  // The folder scan leaves out a FIFO or folder that is named like a bell set.
  ::mkfifo(dir.File("fifo.bdf").c_str(), 0600);
  std::filesystem::create_directories(dir.File("folder.bdf"));
  Write(dir.File("real.bdf"), "BDF\tReal\nlow.wav\t1\t2\t3\n");
  FifoWatchdog watchdog(dir.File("fifo.bdf"));
  BS_BDF_ENTRY* list = nullptr;
  EXPECT_EQ(ScanBdfFolder(dir.Path().c_str(), &list), 2);  // real.bdf and set.bdf
  EXPECT_FALSE(watchdog.Fired());
  EmptyBdfSamples();
}

// Chunks are found by name in one pass, whatever their number and order: the first "fmt " and
// the first "data" chunk count.
TEST(HostileSoundFiles, ManyChunksInAnyOrderAreScannedOnce) {
  TempDir dir;
  const std::string samples = Samples16({10, -20, 30});
  std::string filler;
  for (int i = 0; i < 50000; ++i) filler += Chunk(i % 2 ? "LIST" : "junk", i % 3 ? "" : "x");
  struct Case {
    const char* what;
    std::string bytes;
    int result;
    uint32_t length;
  };
  const Case cases[] = {
      {"filler first", Riff(filler + Chunk("fmt ", FmtBody(1, 1, 8000, 16)) + Chunk("data", samples)),
       0, 6},
      {"data before fmt",
       Riff(Chunk("data", samples) + filler + Chunk("fmt ", FmtBody(1, 1, 8000, 16))), 0, 6},
      {"first data counts",
       Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16)) + Chunk("data", samples) + Chunk("data", "ab")),
       0, 6},
      {"no data", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16)) + filler), MMIOERR_CHUNKNOTFOUND, 0},
      {"no fmt", Riff(filler + Chunk("data", samples)), MMIOERR_CHUNKNOTFOUND, 0},
      {"not PCM, no data", Riff(Chunk("fmt ", FmtBody(2, 1, 8000, 4)) + filler), 0, 0},
  };
  for (const auto& c : cases) {
    Write(dir.File("t.wav"), c.bytes);
    uint32_t length = 0;
    WaveFormatPtr format;
    WaveDataPtr data;
    EXPECT_EQ(wav_load_file(dir.File("t.wav"), &length, &format, &data), c.result) << c.what;
    EXPECT_EQ(length, c.length) << c.what;
    if (c.length) {
      ASSERT_TRUE(data);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.get()), length), samples) << c.what;
      EXPECT_EQ(format->wfx.nSamplesPerSec, 8000u);
    }
  }
}
