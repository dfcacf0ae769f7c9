/*
 * Exercises the platform file helpers against a fresh TempDir. It covers AtomicReplaceFile with
 * one step made to fail at a time, CRLF text files and number parsing that ignores the locale. It
 * also covers NativePath and ResolveUnder mapping stored backslash names onto real entries, and
 * folder lookups driven by environment variables. The environment test sets variables for the
 * whole process and unsets them at its end, so later tests see the defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "test_temp_dir.h"

namespace fs = std::filesystem;

TEST(AtomicReplace, EveryFailingStepLeavesTheOldFileByteForByte) {
  TempDir dir;
  const std::string path = dir.File("touch.opf");
  const std::string old = "old contents\r\nline two\r\n";
  std::ofstream(path, std::ios::binary) << old;
  // Each pass arms one fault and expects a failed replace with a message, the old bytes intact and
  // the folder holding only the original file.
  for (auto fault : {AtomicWriteFault::Open, AtomicWriteFault::Write, AtomicWriteFault::Sync,
                     AtomicWriteFault::Rename}) {
    InjectAtomicWriteFault(fault);
    std::string error;
    EXPECT_FALSE(AtomicReplaceFile(path, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*ReadFileBytes(path), old);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
  }
  // Nothing disarms the Rename fault armed last, yet this call succeeds, so an armed fault does
  // not outlast the call it broke.
  EXPECT_TRUE(AtomicReplaceFile(path, "new"));
  EXPECT_EQ(*ReadFileBytes(path), "new");
}

TEST(AtomicReplace, MissingFolderIsReportedNotSilent) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(AtomicReplaceFile(dir.File("no/such/folder/f.txt"), "x", &error));
  // The message must name the file, not only report a failure.
  EXPECT_NE(error.find("f.txt"), std::string::npos);
}

TEST(TextFile, WritesCrLfAndReadsWithoutCr) {
  TempDir dir;
  const std::string path = dir.File("rows.txt");
  ASSERT_TRUE(WriteTextFile(path, {"123456", "", "214365"}));
  // Every line, the empty one and the last included, ends in CR LF. Reading drops the CR, and a
  // final line without a terminator still counts.
  EXPECT_EQ(*ReadFileBytes(path), "123456\r\n\r\n214365\r\n");
  EXPECT_EQ(*ReadTextFile(path), (std::vector<std::string>{"123456", "", "214365"}));
  EXPECT_EQ(SplitTextLines("a\r\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(ReadTextFile(dir.File("absent")));
}

TEST(TextFile, NumbersIgnoreTheLocale) {
  EXPECT_EQ(FormatDouble(0.5), "0.5");
  EXPECT_EQ(FormatDouble(2.0), "2");
  EXPECT_EQ(ParseDouble(" 1.25 "), 1.25);
  EXPECT_EQ(ParseDouble("1,25"), std::nullopt);
  // ParseInt needs the whole text to be a number. LeadingInt takes the digits at the start and
  // gives 0 when there are none.
  EXPECT_EQ(ParseInt("-17"), -17);
  EXPECT_EQ(ParseInt("12abc"), std::nullopt);
  EXPECT_EQ(LeadingInt("12abc"), 12);
  EXPECT_EQ(LeadingInt("-3 "), -3);
  EXPECT_EQ(LeadingInt("x"), 0);
}

TEST(Paths, StoredBackslashPathsFindFoldersWhateverTheirCase) {
  TempDir dir;
  fs::create_directories(dir.File("prompts"));
  fs::create_directories(dir.File("Bells/Pictures"));
  std::ofstream(dir.File("prompts/go.wav")) << "x";
  std::ofstream(dir.File("prompts/1.wav")) << "x";
  struct Case { const char* stored; const char* want; };
  // Each folder of a stored name is matched ignoring case against the entries that exist, and so
  // is the file name. A file that is not there keeps its stored spelling under the matched folder,
  // and a folder that is not there is kept as written.
  const Case cases[] = {
      {"Prompts\\1.wav", "prompts/1.wav"},
      {"prompts\\go.wav", "prompts/go.wav"},
      {"PROMPTS\\GO.WAV", "prompts/go.wav"},
      {"bells\\pictures\\New.bmp", "Bells/Pictures/New.bmp"},  // missing file keeps its name
      {"Nowhere\\x.wav", "Nowhere/x.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(NativePath(c.stored, dir.Path()), c.want) << c.stored;
}

// A stored name that is an entry exactly as spelt is that entry, whatever other entries match
// it ignoring case and though it holds a "\"; only a name that is not there is looked for
// with "\" between folders and case ignored.
TEST(Paths, AStoredNameThatExistsAsSpeltIsThatEntry) {
  TempDir dir;
  fs::create_directories(dir.File("Tom"));
  for (const char* name : {"notes.mcf", "Tom\\Jerry.mcf", "Tom/Jerry.mcf", "README", "readme",
                           "Pr\xFC" "fung.mcf"})
    std::ofstream(dir.File(name)) << "x";
  struct Case {
    std::string stored, want;
  };
  // Both README and readme exist, so an exact spelling picks its own. Tom\Jerry.mcf is a real file
  // whose name holds the backslash. Ignoring case changes only the letters around the 0xFC byte
  // and leaves that byte as it is.
  const Case cases[] = {
      {"Tom\\Jerry.mcf", "Tom\\Jerry.mcf"},
      {"tom\\jerry.mcf", "Tom/Jerry.mcf"},  // not there as spelt: the stored-name lookup
      {"README", "README"},
      {"readme", "readme"},
      {"Notes.mcf", "notes.mcf"},
      {"Pr\xFC" "fung.mcf", "Pr\xFC" "fung.mcf"},
      {"PR\xFC" "FUNG.MCF", "Pr\xFC" "fung.mcf"},
      {dir.File("Tom\\Jerry.mcf"), dir.File("Tom\\Jerry.mcf")},  // absolute, the base unused
      {dir.File("TOM\\jerry.MCF"), dir.File("Tom/Jerry.mcf")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NativePath(c.stored, dir.Path()), c.want) << c.stored;
  }
}

TEST(Paths, ResolveUnderNeverEscapesItsBase) {
  TempDir dir;
  fs::create_directories(dir.File("MethodNames"));
  EXPECT_EQ(ResolveUnder(dir.Path(), "methodnames\\Plain.wav"),
            dir.Path() + "/MethodNames/Plain.wav");
  // Parent steps, absolute paths written with either slash or with a drive letter, and the empty
  // name all give no path.
  for (const char* bad : {"..\\secret", "MethodNames\\..\\..\\etc\\passwd", "/etc/passwd",
                          "\\etc\\passwd", "C:\\Windows\\x.wav", ""})
    EXPECT_EQ(ResolveUnder(dir.Path(), bad), std::nullopt) << bad;
  // Callers that accept any path still get it converted.
  EXPECT_EQ(NativePath("/tmp\\x"), "/tmp/x");
}

TEST(Paths, FoldersFollowTheEnvironment) {
  TempDir dir;
  setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
  EXPECT_EQ(GetUserDataDir(), dir.Path() + "/Vesk");
  setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
  std::ofstream(dir.File("user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  // HOME is left as the test runner had it, so the expected folder is built from it.
  EXPECT_EQ(GetDocumentsDir(), std::string(getenv("HOME")) + "/Dokumente");
  setenv("VESK_INSTALL_DIR", "/opt/vesk", 1);
  EXPECT_EQ(GetInstallDir(), "/opt/vesk");
  unsetenv("VESK_INSTALL_DIR");
  EXPECT_FALSE(GetInstallDir().empty());
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
}
