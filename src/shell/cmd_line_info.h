#pragma once
// The command line: at most one method collection to open, and the option-file flag "-o"
// followed by the option file to use (kept in the profile for later runs too). Flags begin
// with "-"; a parameter beginning with "/" is an absolute path. Every other flag is ignored.
// A collection name that is not absolute is taken under the methods root, and the collection
// opens only when its name is the last parameter; otherwise the program starts with a new
// document, though a file was named (so the caption is not taken from the recent-file list).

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
