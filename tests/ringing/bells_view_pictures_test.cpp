// The bells view takes its picture set from the options: the clock then sees the set's swing
// frames and strike point.

#include <filesystem>
#include <fstream>

#include "../platform/bmp_bytes.h"
#include "platform/folders.h"
#include "stroke_clock_fixture.h"

namespace {

class ViewPictures : public StrokeClockFixture {
 protected:
  // Points the global install and user folders at fresh temporary directories, so that picture
  // loading reads only the files each test writes.
  ViewPictures() {
    m_savedInstall = g_strInstallDir;
    m_savedUser = g_strUserDataDir;
    g_strInstallDir = m_install.Path();
    g_strUserDataDir = m_user.Path();
  }
  // Restores the saved folders, so tests run after this fixture see the original global paths.
  ~ViewPictures() override {
    g_strInstallDir = m_savedInstall;
    g_strUserDataDir = m_savedUser;
  }
  void Put(const std::string& rel, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(m_install.Path()) / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void PutPicture(const std::string& rel, int w, int h) {
    BmpSpec spec{.width = w, .height = h, .bitCount = 24};
    // Each row is padded to a multiple of four bytes. For example, width 40 gives 120 bytes, which
    // stays 120, while width 41 would give 123, rounded up to 124.
    spec.bits.assign(static_cast<size_t>((3 * w + 3) / 4 * 4) * h, 0x40);
    Put(rel, MakeBmp(spec));
  }

  TempDir m_install, m_user;

 private:
  std::string m_savedInstall, m_savedUser;
};

TEST_F(ViewPictures, TheSetChosenInTheOptionsGivesTheClockItsFramesAndStrikePoint) {
  for (const char* name : {"dl_256", "ul_256", "01l_256", "02l_256", "03l_256"})
    PutPicture(std::string("Bells/Pictures/Swinging/bell_") + name + ".bmp", 40, 40);
  // Per the checks below, the second and third numbers become the sound delay percent (60) and the
  // settle frames (2).
  Put("Bells/Pictures/Swinging/Params.txt", "0 60 2\r\n");
  options->SetPictureSet("Swinging");
  ASSERT_TRUE(view->LoadBellPictures());
  EXPECT_EQ(view->m_nSwingFrames, 3);
  EXPECT_FALSE(view->m_bMovingRingers);
  EXPECT_FALSE(view->IsMovingRingers());
  EXPECT_TRUE(view->m_layout.m_bCircle);
  EXPECT_EQ(view->m_layout.m_nPictureWidth, 40);
  view->ReadPictureParams();
  EXPECT_EQ(view->m_nSoundDelayPercent, 60);
  EXPECT_EQ(view->m_nSettleFrames, 2);
  // Loading the set that is already shown returns false.
  EXPECT_FALSE(view->LoadBellPictures());  // already shown

  // A set that cannot load leaves the clock with the frames it had.
  options->SetPictureSet("Nowhere");
  prompts.Clear();
  // The prompt names the first picture it tried, with backslash separators.
  EXPECT_FALSE(view->LoadBellPictures());
  EXPECT_EQ(view->m_nSwingFrames, 3);
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Cannot open picture file Bells\\Pictures\\Nowhere\\bell_dl_256.bmp."});
}

TEST_F(ViewPictures, MovingRingersAreRopesInALine) {
  PutPicture("Bells/Pictures/Moving Ringers/Anne/bell_hand.bmp", 20, 40);
  PutPicture("Bells/Pictures/Moving Ringers/Anne/bell_back.bmp", 20, 40);
  // Every rope slot uses the same folder, so that one folder's two pictures serve all the ropes.
  for (int r = 0; r < kMaxRopes; ++r) options->SetRingerPicture(r, "Anne");
  options->SetPictureSet("Moving Ringers");
  ASSERT_TRUE(view->LoadBellPictures());
  EXPECT_TRUE(view->m_bMovingRingers);
  EXPECT_TRUE(view->IsMovingRingers());
  EXPECT_FALSE(view->m_layout.m_bCircle);
  view->ReadPictureParams();
  EXPECT_EQ(view->m_nSoundDelayPercent, 70);  // no Params.txt: the ropes' defaults
  EXPECT_EQ(view->m_nSettleFrames, 10);
}

}  // namespace
