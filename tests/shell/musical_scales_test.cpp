// The scales file: names and steps split at the first colon, the list ending at an empty line
// or a line too long, and the file shipped in the install tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "shell/musical_scales.h"

namespace {

struct ScalesCase {
  const char* what;
  std::string text;
  std::vector<MusicalScale> scales;
};

}  // namespace

TEST(MusicalScales, NamesStepsAndTheEndOfTheList) {
  // The 300 twos plus "Long:" make a 305-character line. Only the first 249 characters are kept,
  // so the expected steps are 244 twos (249 minus the 5 of "Long:"), and "Next" never appears.
  const std::string longSteps(300, '2');
  const std::vector<ScalesCase> cases = {
      {"two lines, CR LF", "Major: 2212221\r\nMinor:2122122\r\n",
       {{"Major", "2212221"}, {"Minor", "2122122"}}},
      {"an empty third line ends the list", "A:1\nB:2\n\nC:3\n", {{"A", "1"}, {"B", "2"}}},
      {"an empty first line: no scales", "\r\nA:1\r\n", {}},
      {"blanks before the colon stay in the name, blanks around the steps go",
       "  Odd one  :  2 1 \t\r\n", {{"  Odd one  ", "2 1"}}},
      {"no colon: no name, the whole line is the steps", "  2212221  \n", {{"", "2212221"}}},
      {"only the first colon splits", "a:b:c\n", {{"a", "b:c"}}},
      {"no line break at the end", "A:1", {{"A", "1"}}},
      {"a line too long gives its first 249 characters and ends the list",
       "Long:" + longSteps + "\nNext:1\n", {{"Long", std::string(244, '2')}}},
      {"a line of exactly 249 characters does not end the list",
       "L:" + std::string(247, '2') + "\nNext:1\n", {{"L", std::string(247, '2')}, {"Next", "1"}}},
  };
  // Streaming the case's label after EXPECT_EQ makes a failing row name itself; comparing whole
  // vectors needs MusicalScale to be equality-comparable and checks both order and count.
  for (const ScalesCase& c : cases) EXPECT_EQ(ParseScales(c.text), c.scales) << c.what;
}

// A path that does not exist and a path that is a folder each give an empty optional; only the
// regular file written next yields a value.
TEST(MusicalScales, OnlyARegularFileIsRead) {
  TempDir dir;
  EXPECT_FALSE(ReadScalesFile(dir.File("missing.ini")).has_value());
  EXPECT_FALSE(ReadScalesFile(dir.Path()).has_value());
  // Binary mode keeps the CR LF exactly as written on every platform, so this also checks that the
  // reader strips the CR.
  std::ofstream(dir.File("scales.ini"), std::ios::binary) << "Major: 2212221\r\n";
  auto scales = ReadScalesFile(dir.File("scales.ini"));
  ASSERT_TRUE(scales.has_value());
  EXPECT_EQ(*scales, (std::vector<MusicalScale>{{"Major", "2212221"}}));
}

// VESK_SOURCE_DIR has to be a string defined by the build; the file is read from the source tree's
// data folder.
TEST(MusicalScales, TheShippedFileOffersTheDefaultAndOnlyStepsTheSoundEngineTakes) {
  auto scales = ReadScalesFile(std::string(VESK_SOURCE_DIR) + "/data/scales.ini");
  ASSERT_TRUE(scales.has_value());
  // At least two scales, so the list offers a choice besides the default.
  ASSERT_GE(scales->size(), 2u);
  EXPECT_EQ(scales->front().strSteps, "2212221");  // the options' default, listed first
  for (const MusicalScale& s : *scales) {
    EXPECT_FALSE(s.strName.empty());
    // ASSERT here stops the test on an empty steps string, which the digit loop below would
    // otherwise pass without checking anything.
    ASSERT_FALSE(s.strSteps.empty()) << s.strName;
    for (char c : s.strSteps) EXPECT_TRUE(c >= '1' && c <= '9') << s.strName;
  }
}
