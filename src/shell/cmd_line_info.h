#pragma once
// The command line: at most one method collection to open, and the option-file flag "-o"
// followed by the option file to use (kept in the profile for later runs too). Flags begin
// with "-"; a parameter beginning with "/" is an absolute path. Every other flag is ignored.
// A collection name that is not absolute is taken under the methods root, and the collection
// opens only when its name is the last parameter; otherwise the program starts with a new
// document, though a file was named (so the caption is not taken from the recent-file list).

#include <functional>
#include <string>
#include <vector>

class CProfile;

class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen };
  virtual ~CCommandLineInfo() = default;

  // One parameter, a flag without its leading "-".
  virtual void ParseParam(const std::string& param, bool isFlag, bool isLast);

  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;

 protected:
  // The first document name is the file; a last parameter turns a named file into Open.
  void ParseParamNotFlag(const std::string& param);
  void ParseLast(bool isLast);
};

class CVeskCmdLineInfo : public CCommandLineInfo {
 public:
  // methodsRoot: where relative collection names are looked for; profile: where the option
  // file named on the command line is stored.
  CVeskCmdLineInfo(std::string methodsRoot, CProfile& profile)
      : m_strMethodsRoot(std::move(methodsRoot)), m_profile(profile) {}

  void ParseParam(const std::string& param, bool isFlag, bool isLast) override;

  bool m_bFileGiven = false;
  bool m_bOptionFileNext = false;

 private:
  std::string m_strMethodsRoot;
  CProfile& m_profile;
};

// Hands the parameters after the program name to info.ParseParam, as flags when they begin
// with "-".
void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info);

// The program's parameters as the file system's bytes. `raw` is what the process was started
// with; the toolkit is handed only those that `toolkitTakes` (it would drop any other with a
// warning that it is ignored), and `toolkit` is its list after it took out the options that
// are its own (such as "--display"), turned back into bytes. A parameter the toolkit was not
// handed is the program's, in its place; one it was handed that is missing from its list was
// the toolkit's own.
std::vector<std::string> ProgramParameters(
    const std::vector<std::string>& raw, const std::vector<std::string>& toolkit,
    const std::function<bool(const std::string&)>& toolkitTakes);
