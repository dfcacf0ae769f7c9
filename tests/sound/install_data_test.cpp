// The sound files of the install tree, as committed in data/: every bell set builds every
// tenor note for 3 to 24 bells, and every prompt and bell number the program asks for is found
// by its stored name and loads.

#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine_fixture.h"
#include "methods/meth_comp.h"
#include "methods/method_dialog_model.h"
#include "methods/method_voices.h"
#include "methods/ms_library.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "sound/sound.h"

namespace {

const std::string kData = std::string(VESK_SOURCE_DIR) + "/data";

// Runs in the install tree, as the program does.
class InstallTreeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_savedDir = std::filesystem::current_path();
    std::filesystem::current_path(kData);
  }
  void TearDown() override {
    g_strInstallDir.clear();
    std::filesystem::current_path(m_savedDir);
    EngineTest::TearDown();
  }

 private:
  std::filesystem::path m_savedDir;
};

TEST_F(InstallTreeTest, EveryBellSetCoversEveryTenorNoteForThreeToTwentyFourBells) {
  Start();
  BS_BDF_ENTRY* list = nullptr;
  const int found = bs_list_bdfs((kData + "/Bells").c_str(), &list);
  ASSERT_GT(found, 0);
  std::set<std::string> descriptions;
  for (int i = 0; i < found; ++i) {
    SCOPED_TRACE(list[i].szPath);
    descriptions.insert(list[i].szDescription);
    // The major scale, and whole tones: the widest spread of pitches people ring.
    for (const char* scale : {"2212221", "2"})
      for (int tenorNote = 0; tenorNote <= 23; ++tenorNote)
        for (int n : {3, 24}) {
          ASSERT_EQ(bs_init_bells(list[i].szPath, n, tenorNote + 45, scale), 0)
              << scale << " " << tenorNote << " " << n;
          capture->RenderFrames(480);  // the output takes the settings, as a sound card would
        }
  }
  EXPECT_EQ(descriptions, (std::set<std::string>{"Vesk tower bells", "Vesk handbells"}));
}

TEST_F(InstallTreeTest, TheDefaultBellSetIsFoundByItsStoredName) {
  Start();
  EXPECT_EQ(bs_init_bells(".\\Bells\\tbell.bdf", 8, 45 + 8, "2212221"), 0);
}

TEST_F(InstallTreeTest, EveryPromptAndBellNumberIsFoundAndLoads) {
  CSound sound;
  sound.Init(1, true);
  ASSERT_TRUE(sound.EngineStarted());
  sound.LoadBellNumberPrompts(24);
  sound.LoadShortBellNumberPrompts(8);
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
  EXPECT_TRUE(sound.IsSpeaking());  // "quiet", at start
}

// A method's voice file is found by its stored name, is spoken at the engine's rate and loads.
void ExpectSpeaksItsName(CSound& sound, CMethod& method) {
  ASSERT_FALSE(method.m_strVoiceFile.empty());
  const std::optional<std::string> path = ResolveVoiceFile(method.m_strVoiceFile);
  ASSERT_TRUE(path.has_value()) << method.m_strVoiceFile;
  uint32_t length = 0;
  WaveFormatPtr format;
  WaveDataPtr data;
  ASSERT_EQ(wav_load_file(*path, &length, &format, &data), 0) << *path;
  EXPECT_EQ(format->wfx.nChannels, 1);
  EXPECT_EQ(format->wfx.nSamplesPerSec, kDefaultOutputRate);
  EXPECT_GT(length / 2, kDefaultOutputRate / 10u);  // says something
  sound.LoadNamedVoice(method);
  EXPECT_NE(method.m_bVoiceLoaded, 0);
  sound.FreeNamedVoice(method);
}

// Every method of the sample collection speaks its name from the voice file it names.
TEST_F(InstallTreeTest, EveryMethodOfTheSampleCollectionHasItsNameVoice) {
  g_strInstallDir = kData;
  CSound sound;
  sound.Init(1, true);
  ASSERT_TRUE(sound.EngineStarted());
  CMethComp demo;
  ASSERT_TRUE(LoadMethodsFile(kData + "/Methods/demo.mcf", demo));
  ASSERT_FALSE(demo.m_Methods.empty());
  for (CMethod& method : demo.m_Methods) {
    SCOPED_TRACE(method.m_strName);
    ExpectSpeaksItsName(sound, method);
  }
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
}

// A method filled from any line of the shipped library takes the voice file named by the
// line's first word, and speaks it.
TEST_F(InstallTreeTest, EveryMethodOfTheShippedLibraryHasItsNameVoice) {
  g_strInstallDir = kData;
  CSound sound;
  sound.Init(1, true);
  ASSERT_TRUE(sound.EngineStarted());
  const auto index = ReadLibraryIndex("ms.mu");
  ASSERT_TRUE(index.has_value());
  int methods = 0;
  for (const std::string& file : index->files) {
    const auto lines = ReadLibraryLines(NativePath("MsLib\\" + file));
    ASSERT_TRUE(lines.has_value()) << file;
    const LibraryFileKind kind = KindOfLibraryFile(file);
    for (const std::string& line : *lines) {
      const std::string word = line.substr(0, line.find(' '));
      SCOPED_TRACE(file + ": " + word);
      CAddMethodModel model(nullptr, kind.bells);
      model.FillFromLibraryMethod(line, word, kind.bells, kind.defaultCalls);
      EXPECT_EQ(model.m_fields.strVoiceFile, "MethodNames\\" + word + ".wav");
      CMethod method;
      method.m_strName = word;
      method.m_strVoiceFile = model.m_fields.strVoiceFile;
      ExpectSpeaksItsName(sound, method);
      ++methods;
    }
  }
  EXPECT_GT(methods, 50);
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
}

// Spoken files play at the engine's own rate and start speaking at once.
TEST(SpokenFiles, AreMonoSixteenBitAtTheMixingRateWithNoLeadingSilence) {
  std::vector<std::string> stored(std::begin(g_szPromptFiles), std::end(g_szPromptFiles));
  for (int b = 1; b <= kSpokenBellNumbers; ++b) stored.push_back(BellNumberFile(b));
  for (int b = 1; b <= kShortSpokenBellNumbers; ++b) stored.push_back(ShortBellNumberFile(b));
  for (const std::string& name : stored) {
    SCOPED_TRACE(name);
    const std::string path = JoinPath(kData, NativePath(name, kData));
    uint32_t length = 0;
    WaveFormatPtr format;
    WaveDataPtr data;
    ASSERT_EQ(wav_load_file(path, &length, &format, &data), 0) << path;
    ASSERT_TRUE(format && data);
    EXPECT_EQ(format->wfx.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format->wfx.nChannels, 1);
    EXPECT_EQ(format->wfx.wBitsPerSample, 16);
    EXPECT_EQ(format->wfx.nSamplesPerSec, kDefaultOutputRate);
    if (name == g_szPromptFiles[PROMPT_QUIET]) continue;  // silence by design
    const auto* samples = reinterpret_cast<const int16_t*>(data.get());
    const size_t frames = length / 2;
    size_t first = 0;
    while (first < frames && std::abs(samples[first]) < 100) ++first;  // -50 dB
    EXPECT_LT(first, kDefaultOutputRate / 200u);  // within 5 ms
    EXPECT_GT(frames, kDefaultOutputRate / 10u);  // and says something
  }
}

}  // namespace
