/*
 * Tests CProfile, an ini-style settings file read and written by section and key. Values written
 * through one object are read back through a fresh one on the same path. A hand-written file with
 * mixed line endings, padding and differing letter case must read like the classic profile
 * functions. A missing file gives defaults and is created only by the first write.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text_file.h"
#include "test_temp_dir.h"

TEST(Profile, RoundTripThroughTheFile) {
  TempDir dir;
  const std::string path = dir.File("vesk.ini");
  {
    CProfile p(path);
    // Values must survive exactly, including backslashes, spaces and equals signs after the first
    // one.
    EXPECT_TRUE(p.WriteProfileInt("Settings", "Speed", -42));
    EXPECT_TRUE(p.WriteProfileString("Files", "Options", "C:\\Vesk\\My opts.opf"));
    EXPECT_TRUE(p.WriteProfileString("Files", "Expr", "a=b=c"));
    EXPECT_TRUE(p.WriteProfileInt("Settings", "Speed", 7));  // replaces, not duplicates
  }
  // A second object on the path, built after the first is gone, proves the values reached the file
  // rather than staying in memory.
  CProfile q(path);
  EXPECT_EQ(q.GetProfileInt("Settings", "Speed", 0), 7);
  EXPECT_EQ(q.GetProfileString("Files", "Options"), "C:\\Vesk\\My opts.opf");
  EXPECT_EQ(q.GetProfileString("Files", "Expr"), "a=b=c");
  auto lines = ReadTextFile(path);
  ASSERT_TRUE(lines);
  // Exactly one Speed line shows that the second write replaced the first in the file.
  EXPECT_EQ(std::count(lines->begin(), lines->end(), "Speed=7"), 1);
  // The file is written with CRLF line endings.
  EXPECT_NE(ReadFileBytes(path)->find("\r\n"), std::string::npos);
}

TEST(Profile, ReadsHandWrittenFilesLikeTheClassicFunctions) {
  TempDir dir;
  const std::string path = dir.File("vesk.ini");
  // Mixes CRLF and LF endings, spaces around a key and its value, and a section name that contains
  // a space.
  std::ofstream(path) << "[SETTINGS]\r\n  FirstEverRun = -3 \r\nPath=prompts\\go.wav\n"
                         "Junk=abc\n[Window Size]\nx=10\n";
  CProfile p(path);
  struct Case { const char* section; const char* key; int def; int want; };
  const Case cases[] = {
      {"settings", "firsteverrun", 1, -3},   // names ignore case; negative numbers
      {"Settings", "FIRSTEVERRUN", 1, -3},
      {"Settings", "Junk", 5, 0},            // present but not a number: 0
      {"Settings", "Missing", 5, 5},         // missing key: default
      {"Nowhere", "x", -1, -1},              // missing section: default
      {"window size", "X", 0, 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(p.GetProfileInt(c.section, c.key, c.def), c.want) << c.section << "/" << c.key;
  EXPECT_EQ(p.GetProfileString("settings", "path"), "prompts\\go.wav");
  // A missing key returns the default passed as the third argument.
  EXPECT_EQ(p.GetProfileString("settings", "none", "dflt"), "dflt");
}

TEST(Profile, MissingFileGivesDefaultsAndIsCreatedOnWrite) {
  TempDir dir;
  const std::string path = dir.File("sub-missing.ini");
  CProfile p(path);
  EXPECT_EQ(p.GetProfileInt("A", "b", 12), 12);
  // Reading alone must not create the file; only the write below does.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(p.WriteProfileString("A", "b", "x"));
  EXPECT_TRUE(std::filesystem::exists(path));
}
