/*
 * Works out each bell's starting folder index from the listed moving-ringer folders, then on OK
 * copies the chosen folders back, with m_bChanged set when any bell's folder differs or its stored
 * folder was not listed.
 */
#include "shell/mr_config_dialog.h"

#include <algorithm>

#include "shell/picture_set_folders.h"

void CMRConfigDialog::OnInitDialog() {
  m_bChanged = false;
  m_strFolders = ListMovingRingerFolders(kMaxRingerFolders);
  for (std::size_t bell = 0; bell < kRingerPictures; ++bell) {
    auto it = std::find(m_strFolders.begin(), m_strFolders.end(), m_strBellPicture[bell]);
    if (it != m_strFolders.end()) {
      m_nInitial[bell] = static_cast<int>(it - m_strFolders.begin());
    } else {
      m_nInitial[bell] = m_strFolders.empty() ? -1 : 0;
      m_bChanged = true;
    }
  }
}

void CMRConfigDialog::OnOK(const std::array<int, kRingerPictures>& selected) {
  for (std::size_t bell = 0; bell < kRingerPictures; ++bell) {
    const int index = selected[bell];
    // An index out of range, such as -1 for no selection, leaves that bell's stored folder as it
    // was.
    if (index < 0 || index >= static_cast<int>(m_strFolders.size())) continue;
    const std::string& folder = m_strFolders[static_cast<std::size_t>(index)];
    if (folder != m_strBellPicture[bell]) {
      m_strBellPicture[bell] = folder;
      m_bChanged = true;
    }
  }
}
