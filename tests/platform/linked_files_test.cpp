// Saving through a symbolic link: the file at the end of the link's chain gets the new contents
// and the link stays a link; a chain that never ends fails with nothing changed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "platform/write_protected.h"
#include "test_temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Link {
  const char* at;
  const char* to;
};

// Every entry in the tree under dir, links not followed, as paths relative to dir.
void AddTree(const fs::path& dir, const fs::path& under, std::vector<std::string>& names) {
  for (const auto& e : fs::directory_iterator(dir)) {
    names.push_back((under / e.path().filename()).string());
    if (fs::is_directory(e.symlink_status())) AddTree(e.path(), under / e.path().filename(), names);
  }
}

std::vector<std::string> Tree(const std::string& dir) {
  std::vector<std::string> names;
  AddTree(dir, "", names);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(AtomicReplace, ASaveThroughALinkReplacesTheLinkedFileAndKeepsTheLink) {
  struct Case {
    const char* what;
    std::vector<Link> links;  // made in order; a "@" in a target stands for the test's folder
    const char* saved;        // the path the save is given
    const char* written;      // the file that must hold the new contents
  };
  const Case cases[] = {
      {"absolute link", {{"link.mcf", "@/real/coll.mcf"}}, "link.mcf", "real/coll.mcf"},
      {"relative link", {{"link.mcf", "real/coll.mcf"}}, "link.mcf", "real/coll.mcf"},
      {"relative to the link's folder", {{"sub/link.mcf", "../real/coll.mcf"}}, "sub/link.mcf",
       "real/coll.mcf"},
      {"chain", {{"b.mcf", "@/real/coll.mcf"}, {"sub/a.mcf", "../b.mcf"}, {"link.mcf", "sub/a.mcf"}},
       "link.mcf", "real/coll.mcf"},
      {"dangling link", {{"link.mcf", "real/new.mcf"}}, "link.mcf", "real/new.mcf"},
      {"a plain file", {}, "real/coll.mcf", "real/coll.mcf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir.File("real"));
    fs::create_directories(dir.File("sub"));
    std::ofstream(dir.File("real/coll.mcf"), std::ios::binary) << "old";
    ::chmod(dir.File("real/coll.mcf").c_str(), 0640);
    for (const auto& link : c.links) {
      std::string to = link.to;
      if (to[0] == '@') to = dir.Path() + to.substr(1);
      fs::create_symlink(to, dir.File(link.at));
    }
    const std::vector<std::string> before = Tree(dir.Path());

    std::string error;
    ASSERT_TRUE(AtomicReplaceFile(dir.File(c.saved), "new", &error)) << error;
    EXPECT_EQ(ReadFileBytes(dir.File(c.written)), "new");
    for (const auto& link : c.links)
      EXPECT_TRUE(fs::is_symlink(dir.File(link.at))) << link.at << " is no longer a link";
    if (std::string(c.written) == "real/coll.mcf") {  // its permissions kept
      EXPECT_EQ(fs::status(dir.File(c.written)).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    // Nothing else made or left behind: only the new file of a dangling link.
    std::vector<std::string> after = Tree(dir.Path());
    if (std::string(c.what) == "dangling link") std::erase(after, "real/new.mcf");
    EXPECT_EQ(after, before);
  }
}

TEST(AtomicReplace, ALinkThatNeverEndsIsReportedAndNothingChanges) {
  TempDir dir;
  fs::create_symlink("b.mcf", dir.File("a.mcf"));
  fs::create_symlink("a.mcf", dir.File("b.mcf"));
  fs::create_symlink("self.mcf", dir.File("self.mcf"));
  for (const char* name : {"a.mcf", "self.mcf"}) {
    std::string error;
    EXPECT_FALSE(AtomicReplaceFile(dir.File(name), "new", &error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  EXPECT_EQ(Tree(dir.Path()), (std::vector<std::string>{"a.mcf", "b.mcf", "self.mcf"}));
  EXPECT_TRUE(fs::is_symlink(dir.File("a.mcf")));
  EXPECT_EQ(fs::read_symlink(dir.File("a.mcf")), "b.mcf");
}

// The check before a save judges the file a link leads to, not the link (whose own mode bits
// always allow everything).
TEST(WriteProtected, ALinkIsJudgedByTheFileItLeadsTo) {
  TempDir dir;
  std::ofstream(dir.File("locked.mcf")) << "x";
  ::chmod(dir.File("locked.mcf").c_str(), 0444);
  std::ofstream(dir.File("open.mcf")) << "x";
  fs::create_directories(dir.File("folder.mcf"));
  const struct {
    const char* to;
    bool refused;
  } cases[] = {{"locked.mcf", true}, {"open.mcf", false}, {"folder.mcf", true}, {"missing.mcf", false}};
  for (const auto& c : cases) {
    const std::string link = dir.File(std::string("to-") + c.to);
    fs::create_symlink(c.to, link);
    EXPECT_EQ(IsWriteProtected(link), c.refused) << c.to;
  }
}
