/*
 * Tests the readers that accept only regular files: on a folder, a FIFO or a device they must
 * return nothing, report NotRegular, and never block. Each hostile path from MakeHostilePaths gets
 * its own FifoWatchdog. A read that hangs on the FIFO is released by the watchdog, and Fired then
 * reports it. Reasons also tell a missing file from one over the size limit. CProfile is checked
 * on the same kinds of path, and on a large file with duplicate keys whose rewrite must keep order
 * and spelling.
 */
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "hostile_paths.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "test_temp_dir.h"

TEST(RegularFile, OnlyRegularFilesAreOpenedAndNothingBlocks) {
  TempDir dir;
  std::ofstream(dir.File("ok.txt"), std::ios::binary) << "hello";
  EXPECT_EQ(ReadRegularFile(dir.File("ok.txt")), "hello");
  EXPECT_EQ(ReadFileBytes(dir.File("ok.txt")), "hello");

  for (const auto& p : MakeHostilePaths(dir.Path(), "x.txt")) {
    // The watchdog starts before any read, so a blocked open on the FIFO gets a writer within
    // three seconds.
    FifoWatchdog watchdog(p.path);
    RegularFileError why = RegularFileError::None;
    EXPECT_EQ(ReadRegularFile(p.path, kDefaultMaxFileBytes, &why), std::nullopt) << p.kind;
    EXPECT_EQ(why, RegularFileError::NotRegular) << p.kind;
    EXPECT_EQ(ReadFileBytes(p.path), std::nullopt) << p.kind;
    EXPECT_EQ(ReadTextFile(p.path), std::nullopt) << p.kind;
    EXPECT_EQ(OpenRegularFileStream(p.path), nullptr) << p.kind;
    // Fired joins the watchdog thread, so it is done before the next path's watchdog starts.
    EXPECT_FALSE(watchdog.Fired()) << p.kind << " blocked the reader";
  }

  RegularFileError why = RegularFileError::None;
  // A missing path gives -1 and the Missing reason.
  EXPECT_EQ(OpenRegularFile(dir.File("absent"), &why), -1);
  EXPECT_EQ(why, RegularFileError::Missing);
  // The five-byte file against a four-byte limit is refused as TooLarge, while a limit of exactly
  // five is accepted below.
  EXPECT_EQ(ReadRegularFile(dir.File("ok.txt"), 4, &why), std::nullopt);
  EXPECT_EQ(why, RegularFileError::TooLarge);
  EXPECT_TRUE(IsRegularFileOfAtMost(dir.File("ok.txt"), 5));
  EXPECT_FALSE(IsRegularFileOfAtMost(dir.File("ok.txt"), 4));
}

TEST(RegularFile, TheStreamReadsTheWholeFile) {
  TempDir dir;
  // The contents hold a NUL byte, so a reader that stopped at a string terminator would give 1
  // byte instead of 3.
  std::ofstream(dir.File("ok.bin"), std::ios::binary) << std::string("a\0b", 3);
  std::FILE* f = OpenRegularFileStream(dir.File("ok.bin"));
  ASSERT_NE(f, nullptr);
  char buf[8];
  // Asking for 8 bytes returns only the 3 the file holds.
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 3u);
  std::fclose(f);
}

// A vesk.ini that is a folder, a FIFO or a device is no profile: every key takes its default,
// start-up goes on, and a write fails without harm (a FIFO is replaced by a real file).
TEST(Profile, AFolderFifoOrDeviceInPlaceOfTheFileGivesDefaults) {
  TempDir dir;
  for (const auto& p : MakeHostilePaths(dir.Path(), "vesk.ini")) {
    if (std::string(p.kind) == "device") continue;  // never written to
    FifoWatchdog watchdog(p.path);
    CProfile profile(p.path);
    EXPECT_EQ(profile.GetProfileInt("Settings", "FirstEverRun", 1), 1) << p.kind;
    // Only the FIFO's write succeeds, because a FIFO is replaced by a real file; a write over the
    // folder fails.
    EXPECT_EQ(profile.WriteProfileInt("Settings", "FirstEverRun", 0), std::string(p.kind) == "fifo")
        << p.kind;
    EXPECT_FALSE(watchdog.Fired()) << p.kind << " blocked the profile";
  }
}

TEST(Profile, ManyKeysReadWithTheLastOfDuplicatesWinningIgnoringCase) {
  TempDir dir;
  std::string text = "[Big]\r\n";
  for (int i = 0; i < 20000; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  // After 20000 keys, a section differing only in case sets KEY7 again, and another section has
  // its own Key7. The lookups below need sections joined by case-insensitive name, with the last
  // duplicate winning.
  text += "[big]\r\nKEY7 = seven\r\n[Other]\r\nKey7=other\r\n";
  std::ofstream(dir.File("vesk.ini"), std::ios::binary) << text;
  CProfile profile(dir.File("vesk.ini"));
  EXPECT_EQ(profile.GetProfileString("BIG", "key7"), "seven");
  EXPECT_EQ(profile.GetProfileInt("big", "Key19999", 0), 19999);
  EXPECT_EQ(profile.GetProfileString("other", "key7"), "other");
  // Writing keeps the file's order and spelling, one entry per key.
  ASSERT_TRUE(profile.WriteProfileString("Other", "New", "1"));
  // Deleting key0 removes the first entry, so the line after the header becomes Key1=1.
  EXPECT_TRUE(profile.DeleteProfileKey("big", "key0"));
  auto lines = ReadTextFile(dir.File("vesk.ini"));
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[0], "[Big]");
  EXPECT_EQ((*lines)[1], "Key1=1");
  // The later KEY7 = seven is folded into the first Key7 entry under its spelling and appears
  // once.
  EXPECT_EQ(std::count(lines->begin(), lines->end(), "Key7=seven"), 1);
  // The file ends with an empty line, and New=1 is added just before it, at the end of [Other].
  EXPECT_EQ(lines->back(), "");
  EXPECT_EQ((*lines)[lines->size() - 2], "New=1");
  CProfile again(dir.File("vesk.ini"));
  EXPECT_EQ(again.GetProfileString("Big", "Key0", "gone"), "gone");
}
