/*
 * Tests how CPictureSet loads a bell picture set, or a moving-ringers set of rope folders, from
 * folders that the fixture writes under Bells/Pictures in a temporary install, and what it reports
 * through the recorded prompts. A load either replaces the loaded set or, when a required picture
 * cannot be opened or read, returns false and leaves the previous set's fields as they were.
 * Optional pictures that fail switch off only their own feature. Ropes loaded with a
 * moving-ringers set can be extended later with LoadMoreRopes, and a failed rope there leaves no
 * rope shown.
 */
#include "ringing/picture_set.h"

#include <sys/stat.h>

#include <filesystem>

#include "picture_set_fixture.h"

namespace {

// Fills all kMaxRopes rope slots by cycling through the names: {"Anne", "Bob", "Cath"} puts Bob at
// slots 1 and 4, which is why FramesOf(4) later equals Bob's 28 frames. The list must hold at
// least one name, since the index is taken modulo its size.
RopeFolders Ropes(std::initializer_list<const char*> names) {
  RopeFolders ropes;
  int i = 0;
  for (int r = 0; r < kMaxRopes; ++r) ropes[r] = *(names.begin() + (i++ % names.size()));
  return ropes;
}

// Swing frames are counted from 1 up to the first number with no picture, so frame 14 is ignored
// while 13 is absent. A set with only plain frames is drawn in a circle, one-sided and without off
// pictures.
TEST_F(PictureSetTest, SwingFramesRunUntilTheFirstMissingOne) {
  PutBellSet("Sallies", 12);
  PutPicture("Sallies", "14l_256.bmp");  // 13 is missing: 14 is never reached
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures("Sallies", {}, 8));
  EXPECT_EQ(pictures.m_strLoadedSet, "Sallies");
  EXPECT_EQ(pictures.m_nSwingFrames, 12);
  EXPECT_TRUE(pictures.m_bCircle);
  EXPECT_FALSE(pictures.m_bTwoSided);
  EXPECT_FALSE(pictures.m_bHasOffPictures);
  EXPECT_FALSE(pictures.m_bMovingRingers);
  EXPECT_FALSE(pictures.IsMovingRingers());
  EXPECT_EQ(pictures.m_nPictureWidth, 32);
  // A missing frame past the last one raises no prompt.
  EXPECT_TRUE(m_prompts.Texts().empty());
  // The same set again is not read again.
  EXPECT_FALSE(pictures.LoadBellPictures("Sallies", {}, 8));
}

// In a two-sided set the second index of m_dibUp, m_dibDown and m_dibFrames holds the right side.
// A right up picture that cannot be opened is reported twice, as unopenable and then as
// unreadable, yet the load still succeeds with only that picture empty.
TEST_F(PictureSetTest, ATwoSidedSetMissingItsRightUpPictureLoadsWithThatPictureEmpty) {
  PutBellSet("Both", 3, true);
  std::filesystem::remove(std::filesystem::path(m_install.Path()) / "Bells/Pictures/Both/bell_ur_256.bmp");
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures("Both", {}, 6));
  EXPECT_TRUE(pictures.m_bTwoSided);
  EXPECT_EQ(pictures.m_nSwingFrames, 3);
  EXPECT_EQ(pictures.m_dibFrames[1].size(), 3u);
  EXPECT_TRUE(pictures.m_dibUp[1].IsEmpty());
  EXPECT_FALSE(pictures.m_dibDown[1].IsEmpty());
  EXPECT_EQ(m_prompts.Texts(),
            (std::vector<std::string>{"Cannot open picture file Bells\\Pictures\\Both\\bell_ur_256.bmp.",
                                      "Cannot read Bells\\Pictures\\Both\\bell_ur_256.bmp."}));
}

// Each bad set is tried on a CPictureSet that has just loaded "Good". The attempt must fail, raise
// exactly the listed prompts and leave Good's name, frame count, up picture and background in
// place. Prompt paths are joined with backslashes and keep the set name as given.
TEST_F(PictureSetTest, ASetThatCannotBeReadLeavesThePreviousOneInUse) {
  PutBellSet("Good", 4);
  PutPicture("Good", "background.bmp", 64, 32);
  PutBellSet("NoUp", 4);
  std::filesystem::remove(std::filesystem::path(m_install.Path()) / "Bells/Pictures/NoUp/bell_ul_256.bmp");
  PutBellSet("Damaged", 2);
  Put("Bells/Pictures/Damaged/bell_dl_256.bmp", "BM not a picture");
  PutBellSet("Folder", 2);
  std::filesystem::remove(std::filesystem::path(m_install.Path()) / "Bells/Pictures/Folder/bell_dl_256.bmp");
  // A directory with the picture's name stands where the file should be.
  std::filesystem::create_directories(std::filesystem::path(m_install.Path()) / "Bells/Pictures/Folder/bell_dl_256.bmp");
  PutBellSet("Fifo", 2);
  const std::string fifo = m_install.Path() + "/Bells/Pictures/Fifo/bell_dl_256.bmp";
  std::filesystem::remove(fifo);
  // A named pipe stands in place of the picture; the expected prompt shows it is refused when
  // opening.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Far larger than any picture: refused without being read.
  PutBellSet("Huge", 2);
  // The file is extended to one byte past kMaxDibFileBytes.
  std::filesystem::resize_file(std::filesystem::path(m_install.Path()) / "Bells/Pictures/Huge/bell_dl_256.bmp",
                               kMaxDibFileBytes + 1);
  // A two-sided set with an off picture for the left side only: the prompt names the absent right
  // one, so once one side has an off picture the other becomes required.
  PutBellSet("OffLeftOnly", 2, true);
  PutPicture("OffLeftOnly", "offl_256.bmp");

  struct Case {
    const char* set;
    std::vector<std::string> messages;
  } cases[] = {
      {"NoUp", {"Cannot open picture file Bells\\Pictures\\NoUp\\bell_ul_256.bmp."}},
      {"Damaged", {"Cannot read Bells\\Pictures\\Damaged\\bell_dl_256.bmp."}},
      {"Folder", {"Cannot open picture file Bells\\Pictures\\Folder\\bell_dl_256.bmp."}},
      {"Fifo", {"Cannot open picture file Bells\\Pictures\\Fifo\\bell_dl_256.bmp."}},
      {"Huge", {"Cannot open picture file Bells\\Pictures\\Huge\\bell_dl_256.bmp."}},
      {"OffLeftOnly", {"Cannot open picture file Bells\\Pictures\\OffLeftOnly\\bell_offr_256.bmp."}},
      {"Missing", {"Cannot open picture file Bells\\Pictures\\Missing\\bell_dl_256.bmp."}},
      // A set's name is one folder name: nothing outside the picture sets is opened.
      {"..", {"Cannot open picture file Bells\\Pictures\\..\\bell_dl_256.bmp."}},
      {"../../etc", {"Cannot open picture file Bells\\Pictures\\../../etc\\bell_dl_256.bmp."}},
      {"Good\\..\\..", {"Cannot open picture file Bells\\Pictures\\Good\\..\\..\\bell_dl_256.bmp."}},
      {"", {"Cannot open picture file Bells\\Pictures\\\\bell_dl_256.bmp."}},
  };
  for (const Case& c : cases) {
    // A fresh CPictureSet per case, so one failed load cannot leave state for the next.
    CPictureSet pictures;
    ASSERT_TRUE(pictures.LoadBellPictures("Good", {}, 8));
    // Clearing here keeps Good's own load out of the compared prompts.
    m_prompts.Clear();
    EXPECT_FALSE(pictures.LoadBellPictures(c.set, {}, 8)) << c.set;
    EXPECT_EQ(m_prompts.Texts(), c.messages) << c.set;
    EXPECT_EQ(pictures.m_strLoadedSet, "Good") << c.set;
    EXPECT_EQ(pictures.m_nSwingFrames, 4) << c.set;
    EXPECT_FALSE(pictures.m_dibUp[0].IsEmpty()) << c.set;
    EXPECT_TRUE(pictures.m_bHasBackground) << c.set;
  }
}

// Frame 3 is too short to be a bitmap, the left off picture does not start as one, and the left
// background is 0 by 0. Each is reported once, in the order off picture, frame, background, and
// the set still loads. A frame that exists but cannot be read turns swing frames off altogether
// (0, not 2), unlike a missing frame, which just ends the run.
TEST_F(PictureSetTest, AFailedOptionalPictureOnlySwitchesItsFeatureOff) {
  PutBellSet("Frames", 5);
  Put("Bells/Pictures/Frames/bell_03l_256.bmp", "BM");
  Put("Bells/Pictures/Frames/bell_offl_256.bmp", "not a bitmap");
  Put("Bells/Pictures/Frames/bell_backgroundL.bmp", Picture(0, 0));
  PutPicture("Frames", "background.bmp", 64, 32);
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures("Frames", {}, 8));
  EXPECT_EQ(pictures.m_nSwingFrames, 0);
  EXPECT_FALSE(pictures.m_bHasOffPictures);
  EXPECT_TRUE(pictures.m_bHasBackground);
  EXPECT_FALSE(pictures.m_bHasBackgroundL);
  EXPECT_EQ(m_prompts.Texts(), (std::vector<std::string>{
                                   "Cannot read Bells\\Pictures\\Frames\\bell_offl_256.bmp.",
                                   "Cannot read Bells\\Pictures\\Frames\\bell_03l_256.bmp.",
                                   "Cannot read Bells\\Pictures\\Frames\\bell_backgroundL.bmp."}));
}

// With 24 frames and a down picture 16 wide and 48 tall, the set counts as moving ringers though
// it has no ropes. It is not drawn in a circle, and bell 5 gets all 24 frames.
TEST_F(PictureSetTest, ManyFramesMoveLikeRopesAndTallPicturesStandInALine) {
  PutBellSet("Ropes", 24);
  PutPicture("Ropes", "dl_256.bmp", 16, 48);
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures("Ropes", {}, 8));
  EXPECT_TRUE(pictures.IsMovingRingers());
  EXPECT_FALSE(pictures.m_bMovingRingers);
  EXPECT_FALSE(pictures.m_bCircle);
  EXPECT_EQ(pictures.FramesOf(5), 24);
}

// Ropes are loaded for 6 bells after a bell set, the names cycling so that ropes 3 to 5 reuse
// Anne, Bob and Cath. Frame counts are per rope (30, 28). The picture size, 16 by 32, matches
// Bob's off picture, and the bell set's swing frames drop to 0.
TEST_F(PictureSetTest, MovingRingersLoadEveryRopeTheBellsNeedOrNone) {
  PutRope("Anne", 30);
  PutRope("Bob", 28);
  PutPicture("Moving Ringers/Bob", "off.bmp", 16, 32);
  PutRope("Cath", 30);
  PutBellSet("Sallies", 2);
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures("Sallies", {}, 6));
  const RopeFolders ropes = Ropes({"Anne", "Bob", "Cath"});
  ASSERT_TRUE(pictures.LoadBellPictures("Moving Ringers", ropes, 6));
  EXPECT_TRUE(pictures.m_bMovingRingers);
  EXPECT_TRUE(pictures.IsMovingRingers());
  EXPECT_EQ(pictures.m_nRopes, 6);
  EXPECT_EQ(pictures.RopeFrames(0), 30);
  EXPECT_EQ(pictures.RopeFrames(1), 28);
  EXPECT_EQ(pictures.FramesOf(4), 28);
  EXPECT_FALSE(pictures.m_bCircle);
  EXPECT_TRUE(pictures.m_bHasOffPictures);
  EXPECT_EQ(pictures.m_nSwingFrames, 0);
  EXPECT_EQ(pictures.m_nPictureWidth, 16);
  EXPECT_EQ(pictures.m_nPictureHeight, 32);
  // A rope without an off picture hangs as at handstroke.
  EXPECT_FALSE(pictures.m_ropes[0].off.IsEmpty());
  EXPECT_TRUE(pictures.HasRope(5));
  EXPECT_FALSE(pictures.HasRope(6));
  EXPECT_TRUE(m_prompts.Texts().empty());

  // Going from 6 to 10 ropes reuses the folders already given.
  pictures.LoadMoreRopes(ropes, 10);
  EXPECT_EQ(pictures.m_nRopes, 10);
  // A rope folder that is missing, or is not one folder name, leaves no rope shown.
  for (const char* bad : {"Nobody", "..", "Anne/../Bob"}) {
    // A copy, so ropes still holds good names for the reload that follows.
    RopeFolders broken = ropes;
    broken[11] = bad;
    m_prompts.Clear();
    // The bad folder sits at slot 11, past the 10 loaded, so asking for 12 must load it and fail:
    // one prompt, no ropes left. Reloading 10 brings them back.
    pictures.LoadMoreRopes(broken, 12);
    EXPECT_EQ(pictures.m_nRopes, 0) << bad;
    EXPECT_FALSE(pictures.HasRope(0)) << bad;
    EXPECT_EQ(m_prompts.Texts().size(), 1u) << bad;
    pictures.LoadMoreRopes(ropes, 10);
    EXPECT_EQ(pictures.m_nRopes, 10) << bad;
  }
  // Sixteen ropes at most, whatever the bells.
  pictures.LoadMoreRopes(ropes, 20);
  EXPECT_EQ(pictures.m_nRopes, kMaxRopes);
}

// Rope 4 names a folder that does not exist, so the whole moving-ringers load fails on its hand
// picture. Sallies stays loaded with its 2 frames and no ropes.
TEST_F(PictureSetTest, MovingRingersThatCannotAllLoadLeaveTheBellSet) {
  PutRope("Anne", 3);
  PutBellSet("Sallies", 2);
  CPictureSet pictures;
  ASSERT_TRUE(pictures.LoadBellPictures("Sallies", {}, 6));
  RopeFolders ropes = Ropes({"Anne"});
  ropes[4] = "Gone";
  EXPECT_FALSE(pictures.LoadBellPictures("Moving Ringers", ropes, 6));
  EXPECT_EQ(pictures.m_strLoadedSet, "Sallies");
  EXPECT_FALSE(pictures.m_bMovingRingers);
  EXPECT_EQ(pictures.m_nRopes, 0);
  EXPECT_EQ(pictures.m_nSwingFrames, 2);
  EXPECT_EQ(m_prompts.Texts(),
            (std::vector<std::string>{
                "Cannot open picture file Bells\\Pictures\\Moving Ringers\\Gone\\bell_hand.bmp."}));
}

}  // namespace
