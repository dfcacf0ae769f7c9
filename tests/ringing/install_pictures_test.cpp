// The picture sets of the install tree, as committed in data/: each loads whole, with the
// frames and parameters it was drawn with, and the options' default set is among them.

#include <filesystem>

#include "options/options_picture_folders.h"
#include "options/options_values.h"
#include "platform/folders.h"
#include "platform/user_prompts.h"
#include "ringing/movement_params.h"
#include "ringing/picture_set.h"
#include "../platform/test_temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Each test points the install folder at the committed data tree, lists the set folders under
// Bells/Pictures and loads them through CPictureSet, then parses each set's Params.txt. SetUp
// swaps g_strInstallDir to that tree and TearDown restores it, so every load in between resolves
// against it. The set named by g_strPictureSet is tested on its own, as ropes rather than bells.
// Each test ends by checking that no prompt text was recorded.
const std::string kData = std::string(VESK_SOURCE_DIR) + "/data";

class InstallPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept so TearDown can put the global back for the tests that follow.
    m_savedInstall = g_strInstallDir;
    g_strInstallDir = kData;
  }
  void TearDown() override { g_strInstallDir = m_savedInstall; }

  // Only subfolder names count as sets; loose files are skipped, and the order comes from
  // directory_iterator, which is unspecified.
  static std::vector<std::string> Sets() {
    std::vector<std::string> sets;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "/Bells/Pictures"))
      if (entry.is_directory()) sets.push_back(entry.path().filename().string());
    return sets;
  }
  static MovementParams InstalledParams(const std::string& set, bool ropes) {
    // Read in binary so any CR LF bytes reach the parser as they stand.
    std::ifstream in(kData + "/Bells/Pictures/" + set + "/Params.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseMovementParams(text.str(), ropes);
  }

  RecordingPrompts m_prompts;

 private:
  std::string m_savedInstall;
};

TEST_F(InstallPictures, EveryBellSetLoadsWithItsSwingFrames) {
  const auto sets = Sets();
  EXPECT_NE(std::find(sets.begin(), sets.end(), OptionValues{}.strPictureSet), sets.end());
  int bellSets = 0;
  for (const std::string& set : sets) {
    // The moving-ringers set is the next test's subject, so it is not counted here.
    if (set == g_strPictureSet) continue;
    ++bellSets;
    CPictureSet pictures;
    ASSERT_TRUE(pictures.LoadBellPictures(set, {}, 8)) << set;
    EXPECT_TRUE(pictures.m_bCircle) << set;
    EXPECT_EQ(pictures.m_nPictureWidth, 256) << set;
    EXPECT_GE(pictures.m_nSwingFrames, 6) << set;
    EXPECT_FALSE(pictures.IsMovingRingers()) << set;
    EXPECT_TRUE(pictures.m_bHasOffPictures) << set;
    // One side, or both when the set is two-sided.
    for (int side = 0; side < (pictures.m_bTwoSided ? 2 : 1); ++side) {
      EXPECT_FALSE(pictures.m_dibUp[side].IsEmpty()) << set;
      EXPECT_EQ(static_cast<int>(pictures.m_dibFrames[side].size()), pictures.m_nSwingFrames) << set;
    }
    const MovementParams params = InstalledParams(set, false);
    EXPECT_EQ(params.nSoundDelayPercent, 75) << set;
    EXPECT_EQ(params.nSettleFrames, 1) << set;
  }
  // At least two bell sets besides the moving ringers must exist.
  EXPECT_GE(bellSets, 2);
  EXPECT_TRUE(m_prompts.Texts().empty());
}

TEST_F(InstallPictures, TheMovingRingersGiveSixteenRopesFromTheirFolders) {
  const auto folders = ListRingerPictureFolders();
  EXPECT_GE(folders.size(), 4u);
  const RingerPictures ropes = FillRingerPictures(folders, {});
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures(g_strPictureSet, ropes, 16));
  EXPECT_EQ(pictures.m_nRopes, 16);
  EXPECT_FALSE(pictures.m_bCircle);
  EXPECT_LT(pictures.m_nPictureWidth, pictures.m_nPictureHeight);
  // Every one of the 16 ropes must have at least 12 frames and an off picture.
  for (int r = 0; r < 16; ++r) {
    EXPECT_GE(pictures.RopeFrames(r), 12) << r;
    EXPECT_FALSE(pictures.m_ropes[r].off.IsEmpty()) << r;
  }
  const MovementParams params = InstalledParams(g_strPictureSet, true);
  EXPECT_EQ(params.nSoundDelayPercent, 70);
  EXPECT_EQ(params.nSettleFrames, 5);
  EXPECT_TRUE(m_prompts.Texts().empty());
}

}  // namespace
