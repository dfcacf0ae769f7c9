// The install tree in data/ holds every file the program opens by name: the install check,
// the bell sets and the samples they name, the picture sets, the spoken prompts and bell
// numbers, the tips, the starting profile, option files and sample collection.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/random15.h"
#include "shell/tip_of_the_day.h"
#include "shell/vesk3_app.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(VESK_SOURCE_DIR) / "data";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A stored name ("Bells\tbell.bdf") as a path under data/.
fs::path InData(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return kData / name;
}

TEST(InstallTree, HoldsEveryFileTheProgramOpensByName) {
  std::vector<std::string> names = {
      kInstallCheckFile, "Bells/hbell.bdf", "Tips.txt", "vesk.ini", "Options/tower.opf",
      "Options/handbell.opf", "Methods/demo.mcf"};
  // The spoken prompts and the bell numbers.
  for (const char* word : {"go", "rounds", "restart", "thatsall", "stand", "bob", "single",
                           "callx", "cally", "lead", "to", "nexttime", "changemethod", "quiet"})
    names.push_back(std::string("prompts/") + word + ".wav");
  for (int bell = 1; bell <= 24; ++bell) {
    names.push_back("prompts/" + std::to_string(bell) + ".wav");
    if (bell <= 8) names.push_back("prompts/" + std::to_string(bell) + "short.wav");
  }
  for (const std::string& name : names) EXPECT_TRUE(fs::is_regular_file(InData(name))) << name;
}

TEST(InstallTree, EveryBellSetsSamplesAreThere) {
  for (const char* set : {"Bells/tbell.bdf", "Bells/hbell.bdf"}) {
    std::istringstream lines(Read(kData / set));
    int samples = 0;
    for (std::string line; std::getline(lines, line);) {
      const std::string first = line.substr(0, line.find_first_of("\t \r"));
      if (first.size() > 4 && first.substr(first.size() - 4) == ".wav") {
        ++samples;
        EXPECT_TRUE(fs::is_regular_file(kData / "Bells" / first)) << set << ": " << first;
      }
    }
    EXPECT_GT(samples, 0) << set;
  }
}

TEST(InstallTree, EveryPictureSetHasItsParameters) {
  int sets = 0;
  for (const auto& entry : fs::directory_iterator(kData / "Bells/Pictures")) {
    if (!entry.is_directory()) continue;
    ++sets;
    EXPECT_TRUE(fs::is_regular_file(entry.path() / "Params.txt")) << entry.path();
  }
  EXPECT_GE(sets, 1);
}

TEST(InstallTree, EveryTipTheTipsFileCountsIsThere) {
  const std::string text = Read(kData / "Tips.txt");
  CTipStream header(text);
  const TipsHeader counts = ReadTipsHeader(header);
  ASSERT_GE(counts.nTips, 2);
  EXPECT_LE(counts.nFirst, counts.nTips);
  CProfile profile;
  CRandom15 random;
  CTipOfTheDay tips(profile, random);
  for (int k = 1; k <= counts.nTips; ++k) {
    CTipStream stream(text);
    ReadTipsHeader(stream);
    std::string tip;
    tips.ReadTip(stream, k, tip);
    EXPECT_FALSE(tip.empty()) << "tip " << k;
    EXPECT_EQ(tip.find("Error:"), std::string::npos) << tip;
  }
  // Nothing is cut off: every line fits the tip box's line.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), kTipLineMax) << line;
}

}  // namespace
