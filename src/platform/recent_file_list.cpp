/*
 * Holds paths newest first, capped at m_nSize; ReadList and WriteList move them between memory and
 * the profile under keys File1 to FileN.
 */
#include "platform/recent_file_list.h"

#include <algorithm>

#include "platform/ascii.h"
#include "platform/profile.h"

namespace {

// Index 0 gives "File1".
std::string KeyOf(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

void CRecentFileList::ReadList(const CProfile& profile) {
  m_files.clear();
  for (int i = 0; i < m_nSize; ++i) {
    // Blank keys are skipped, so with File1 empty and File2 set the list holds one path at index
    // 0.
    std::string path = profile.GetProfileString(kRecentFileSection, KeyOf(i), "");
    if (!path.empty()) m_files.push_back(std::move(path));
  }
}

void CRecentFileList::WriteList(CProfile& profile) const {
  for (int i = 0; i < m_nSize; ++i) {
    // Each call rewrites the profile file; their results are ignored.
    if (i < static_cast<int>(m_files.size()))
      profile.WriteProfileString(kRecentFileSection, KeyOf(i), m_files[i]);
    else
      profile.DeleteProfileKey(kRecentFileSection, KeyOf(i));
  }
}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty() || m_nSize <= 0) return;
  // Removing first makes a listed path move to the top instead of appearing twice.
  RemoveFile(path);
  m_files.insert(m_files.begin(), path);
  // The oldest path drops off once the list is over its size.
  if (static_cast<int>(m_files.size()) > m_nSize) m_files.resize(m_nSize);
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(m_files.size())) return;
  m_files.erase(m_files.begin() + index);
}

void CRecentFileList::RemoveFile(const std::string& path) {
  std::erase_if(m_files, [&](const std::string& f) { return EqualsNoCaseAscii(f, path); });
}

std::string CRecentFileList::GetFile(int index) const {
  if (index < 0 || index >= static_cast<int>(m_files.size())) return {};
  return m_files[index];
}

CRecentFileList& GetRecentFileList() {
  static CRecentFileList list(4);
  return list;
}
