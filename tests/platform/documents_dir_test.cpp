// The documents folder, as the desktop's list of the user's folders names it: the list is read
// as any outside file is, so that whatever lies there gives the default rather than a hang.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hostile_paths.h"
#include "platform/paths.h"
#include "platform/user_dirs.h"
#include "test_temp_dir.h"

namespace fs = std::filesystem;

TEST(DocumentsDir, TheListNamesTheFolderWithHomeForItsFirstPart) {
  const struct {
    const char* text;
    const char* want;  // "" for none
  } cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/home/u/Dokumente"},
      {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/My Papers\"\nXDG_MUSIC_DIR=\"$HOME/Music\"",
       "/home/u/My Papers"},
      {"XDG_DOCUMENTS_DIR=\"/srv/papers\"", "/srv/papers"},
      {"XDG_DOCUMENTS_DIR=$HOME/unquoted", "/home/u/unquoted"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", ""},   // the home folder itself: not set
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", ""},
      {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", ""},  // not the home folder's
      {"XDG_DOCUMENTS_DIR=\"Documents\"\n", ""},     // relative
      {"XDG_DOCUMENTS_DIR=\"\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\"\n", "/home/u/Second"},
      {"", ""},
      {"XDG_DOCUMENTS_DIR=\"", ""},
  };
  for (const auto& c : cases) {
    const auto got = ParseDocumentsDir(c.text, "/home/u");
    EXPECT_EQ(got.value_or(""), c.want) << c.text;
  }
}

TEST(DocumentsDir, AListThatIsNoSmallRegularFileGivesTheDefault) {
  TempDir dir;
  const std::string home = dir.File("home"), config = dir.File("config");
  fs::create_directories(home);
  fs::create_directories(config);
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const std::string list = config + "/user-dirs.dirs";

  std::ofstream(list) << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  EXPECT_EQ(GetDocumentsDir(), home + "/Dokumente");

  // Far larger than any real list, naming a folder at its start: not read at all.
  fs::remove(list);
  {
    std::ofstream out(list);
    out << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    out << std::string(kMaxUserDirsBytes, '#') << "\n";
  }
  EXPECT_EQ(GetDocumentsDir(), home + "/Documents") << "a huge list was read";

  fs::remove(list);
  ::mkfifo(list.c_str(), 0600);
  {
    FifoWatchdog watchdog(list);
    EXPECT_EQ(GetDocumentsDir(), home + "/Documents");
    EXPECT_FALSE(watchdog.Fired()) << "the FIFO blocked the reader";
  }

  fs::remove(list);
  fs::create_directories(list);
  EXPECT_EQ(GetDocumentsDir(), home + "/Documents");

  fs::remove(list);
  EXPECT_EQ(GetDocumentsDir(), home + "/Documents");

  setenv("HOME", savedHome.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
}
