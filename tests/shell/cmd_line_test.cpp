// The command line: which collection opens, what becomes the option file, what is ignored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "platform/profile.h"
#include "shell/cmd_line_info.h"

namespace {

struct CmdLineCase {
  std::vector<std::string> args;  // after the program name
  CCommandLineInfo::ShellCommand command;
  std::string file;        // the file named for opening ("" none)
  bool fileGiven;
  std::string optionFile;  // stored in the profile ("" nothing stored)
};

const CmdLineCase kCases[] = {
    {{}, CCommandLineInfo::FileNew, "", false, ""},
    // Option flag, option file, then a collection under the methods root: it opens, "\" read
    // as a folder's end as in the names the program stores.
    {{"-o", "Club.opf", "Touches\\x.mcf"}, CCommandLineInfo::FileOpen, "/root/Touches/x.mcf",
     true, "Club.opf"},
    // The collection first: the option file is stored, the collection does not open.
    {{"Touches\\x.mcf", "-o", "Club.opf"}, CCommandLineInfo::FileNew, "/root/Touches/x.mcf",
     true, "Club.opf"},
    // An absolute path is taken as it stands.
    {{"/home/a/m/x.mcf"}, CCommandLineInfo::FileOpen, "/home/a/m/x.mcf", true, ""},
    {{"demo.mcf"}, CCommandLineInfo::FileOpen, "/root/demo.mcf", true, ""},
    // A lone flag, and flags the program does not know, change nothing.
    {{"-p"}, CCommandLineInfo::FileNew, "", false, ""},
    {{"-print", "-dde", "-"}, CCommandLineInfo::FileNew, "", false, ""},
    // A flag that is not the option flag cancels a pending one: the name is a collection.
    {{"-o", "-x", "a.mcf"}, CCommandLineInfo::FileOpen, "/root/a.mcf", true, ""},
    // Only an upper-case "O" is not the option flag.
    {{"-O", "Club.opf"}, CCommandLineInfo::FileOpen, "/root/Club.opf", true, ""},
    {{"-options", "/o/Club.opf"}, CCommandLineInfo::FileNew, "", false, "/o/Club.opf"},
    // The option flag last has nothing to take.
    {{"a.mcf", "-o"}, CCommandLineInfo::FileNew, "/root/a.mcf", true, ""},
    // Two collections: the first is the file, and the last parameter opens it.
    {{"a.mcf", "b.mcf"}, CCommandLineInfo::FileOpen, "/root/a.mcf", true, ""},
};

}  // namespace

TEST(CommandLine, TableOfCases) {
  for (const CmdLineCase& c : kCases) {
    TempDir dir;
    CProfile profile(dir.File("vesk.ini"));
    CVeskCmdLineInfo info("/root", profile);
    std::vector<std::string> args{"vesk"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ParseCommandLine(args, info);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, c.file);
    EXPECT_EQ(info.m_bFileGiven, c.fileGiven);
    EXPECT_EQ(profile.GetProfileString("Files", "OptionFile", ""), c.optionFile);
    // What the command line stores holds for later runs.
    EXPECT_EQ(CProfile(dir.File("vesk.ini")).GetProfileString("Files", "OptionFile", ""),
              c.optionFile);
  }
}

// The parameters reach the program as the file system's bytes: one the toolkit is not handed
// (not UTF-8) is kept in its place, and the options the toolkit took for itself stay out.
TEST(CommandLine, ParametersAreTheFileSystemsBytes) {
  const std::string latin1 = "/m/Pr\xFC" "fung.mcf";
  const auto utf8 = [](const std::string& arg) {
    for (unsigned char c : arg)
      if (c == 0xFC) return false;
    return true;
  };
  struct Case {
    std::vector<std::string> raw, toolkit, want;
  };
  const Case cases[] = {
      {{"vesk", latin1}, {"vesk"}, {"vesk", latin1}},
      {{"vesk", "-o", "Club.opf", latin1}, {"vesk", "-o", "Club.opf"},
       {"vesk", "-o", "Club.opf", latin1}},
      {{"vesk", "--display", ":1", latin1, "-o", "x.opf"}, {"vesk", "-o", "x.opf"},
       {"vesk", latin1, "-o", "x.opf"}},
      {{"vesk", "--display", ":1", "/m/Pr\u00fcfung.mcf"}, {"vesk", "/m/Pr\u00fcfung.mcf"},
       {"vesk", "/m/Pr\u00fcfung.mcf"}},
      {{"vesk"}, {"vesk"}, {"vesk"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgramParameters(c.raw, c.toolkit, utf8), c.want) << c.raw.back();
}
