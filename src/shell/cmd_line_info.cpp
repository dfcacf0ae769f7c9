/*
 * Turns the process's parameters into a document to open. ParseCommandLine hands each argument
 * after the program name to ParseParam. The Vesk override stores the value that follows an o flag
 * as the option file, resolves other names against the methods root and passes them on. The base
 * class keeps the first name and switches to Open when the last parameter reaches it with a name
 * held.
 */
#include "shell/cmd_line_info.h"

#include "platform/paths.h"
#include "platform/profile.h"

void CCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
  if (!isFlag) ParseParamNotFlag(param);
  ParseLast(isLast);
}

void CCommandLineInfo::ParseParamNotFlag(const std::string& param) {
  if (m_strFileName.empty()) m_strFileName = param;
}

void CCommandLineInfo::ParseLast(bool isLast) {
  if (isLast && m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
}

void CVeskCmdLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
  if (isFlag) {
    // Only a flag starting with 'o' arms the capture; any other flag disarms it, so in "-o -x f",
    // f is taken as a collection name.
    m_bOptionFileNext = !param.empty() && param[0] == 'o';
    return;
  }
  if (m_bOptionFileNext) {
    m_profile.WriteProfileString("Files", "OptionFile", param);
    m_bOptionFileNext = false;
    return;
  }
  // An absolute name is the file system's own, used as it is; one under the methods root is
  // looked up as the names stored in the program's files are.
  const bool absolute = !param.empty() && param[0] == '/';
  const std::string name =
      absolute ? param : JoinPath(m_strMethodsRoot, NativePath(param, m_strMethodsRoot));
  CCommandLineInfo::ParseParam(name, false, isLast);
  m_bFileGiven = true;
}

void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info) {
  // Index 1 skips the program name; the last-parameter flag comes from the index.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool isFlag = !arg.empty() && arg[0] == '-';
    info.ParseParam(isFlag ? arg.substr(1) : arg, isFlag, i + 1 == args.size());
  }
}

std::vector<std::string> ProgramParameters(
    const std::vector<std::string>& raw, const std::vector<std::string>& toolkit,
    const std::function<bool(const std::string&)>& toolkitTakes) {
  std::vector<std::string> result;
  std::size_t next = 0;  // in the toolkit's list
  // An argument the toolkit would take is kept only if it is the next entry of the toolkit's list.
  // For example, raw {x, --display, y} with toolkit {x, y} keeps x and y.
  for (const std::string& arg : raw) {
    if (!toolkitTakes(arg)) {
      result.push_back(arg);
    } else if (next < toolkit.size() && toolkit[next] == arg) {
      result.push_back(arg);
      ++next;
    }
  }
  return result;
}
