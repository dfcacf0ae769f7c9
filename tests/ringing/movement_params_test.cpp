#include "ringing/movement_params.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "picture_set_fixture.h"

namespace {

TEST(MovementParams, NumbersAreReadAsTheyStandAndKeptInRange) {
  struct Case {
    const char* text;
    bool ropes;
    int strike, settle;
  } cases[] = {
      {"0 80 3", false, 80, 3},
      {"0\r\n80\r\n3\r\n", false, 80, 3},
      {"  12\t75 4 extra words", true, 75, 5},  // ropes settle over 5 frames at least
      {"", false, 100, 0},
      {"", true, 70, 10},
      {"5", true, 70, 10},          // short: the rest keep their defaults
      {"5 60", true, 60, 10},
      {"5 60 x", false, 60, 0},
      {"x 60 3", false, 100, 0},    // reading stops at the first thing that is not a number
      {"0 -4 -2", false, 0, 0},
      {"0 0 0", true, 0, 5},
      {"0 150 25", false, 100, 20},
      {"0 96 20", true, 95, 20},
      {"0 99999999999999999999 -99999999999999999999", true, 95, 5},
      {"0 +40 +7", false, 40, 7},
      {"0 - 40", false, 100, 0},
  };
  for (const Case& c : cases) {
    const MovementParams p = ParseMovementParams(c.text, c.ropes);
    EXPECT_EQ(p.nSoundDelayPercent, c.strike) << '"' << c.text << '"';
    EXPECT_EQ(p.nSettleFrames, c.settle) << '"' << c.text << '"';
  }
}

class MovementParamsFiles : public PictureSetTest {
 protected:
  std::string ReadUser(const std::string& set) {
    std::ifstream in(UserParamsPath(set), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(MovementParamsFiles, TheUsersCopyIsMadeOnceAndReadFromThen) {
  Put("Bells/Pictures/Sallies/Params.txt", "0 80 2\r\n");
  const MovementParams first = ReadMovementParams("Sallies", false);
  EXPECT_EQ(first.nSoundDelayPercent, 80);
  EXPECT_EQ(first.nSettleFrames, 2);
  EXPECT_EQ(ReadUser("Sallies"), "0 80 2\r\n");  // byte for byte
  // The user's strike point stays the user's, whatever the install folder holds.
  std::ofstream(UserParamsPath("Sallies"), std::ios::binary) << "0 55 2";
  Put("Bells/Pictures/Sallies/Params.txt", "0 90 1");
  EXPECT_EQ(ReadMovementParams("Sallies", false).nSoundDelayPercent, 55);
}

TEST_F(MovementParamsFiles, WithoutAFileOrACopyTheDefaultsHold) {
  EXPECT_EQ(ReadMovementParams("Nowhere", true).nSoundDelayPercent, 70);
  EXPECT_FALSE(std::filesystem::exists(UserParamsPath("Nowhere")));
  // A folder where the file should be is no file, and is left alone.
  Put("Bells/Pictures/Odd/Params.txt", "0 80 2");
  std::filesystem::create_directories(UserParamsPath("Odd"));
  EXPECT_EQ(ReadMovementParams("Odd", false).nSoundDelayPercent, 100);
  EXPECT_TRUE(std::filesystem::is_directory(UserParamsPath("Odd")));
  // A file far larger than three numbers is not read.
  Put("Bells/Pictures/Big/Params.txt", "0 80 2" + std::string(100000, ' '));
  EXPECT_EQ(ReadMovementParams("Big", false).nSoundDelayPercent, 100);
  // Only a single folder name is a set.
  Put("Params.txt", "0 10 2");
  EXPECT_FALSE(EnsureUserParams(".."));
  EXPECT_EQ(ReadMovementParams("..", false).nSoundDelayPercent, 100);
}

}  // namespace
