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
    m_bOptionFileNext = !param.empty() && param[0] == 'o';
    return;
  }
  if (m_bOptionFileNext) {
    m_profile.WriteProfileString("Files", "OptionFile", param);
    m_bOptionFileNext = false;
    return;
  }
  const bool absolute = !param.empty() && param[0] == '/';
  const std::string name = absolute ? param : JoinPath(m_strMethodsRoot, param);
  CCommandLineInfo::ParseParam(name, false, isLast);
  m_bFileGiven = true;
}

void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool isFlag = !arg.empty() && arg[0] == '-';
    info.ParseParam(isFlag ? arg.substr(1) : arg, isFlag, i + 1 == args.size());
  }
}
