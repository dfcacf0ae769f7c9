#pragma once
// "Moving Ringers": for each of 16 bells, the folder of the moving-ringers set whose pictures
// it shows. Opened from Screen Options' Set Up Pictures, which takes the folders back when
// this ends with OK and something changed.
//
// This is the dialog's logic; shell/ui/mr_config_window.h shows it.

#include <array>
#include <string>
#include <vector>

#include "options/options_values.h"

inline constexpr const char* kMRConfigCaption = "Moving Ringers";
inline constexpr std::size_t kMaxRingerFolders = 20;

class CMRConfigDialog {
 public:
  // Lists the folders and works out each bell's first selection: its folder, else the first
  // folder, which counts as a change.
  void OnInitDialog();
  // The folder index selected for each bell as the dialog opens (-1: none, with no folders).
  int InitialSelection(int bell) const { return m_nInitial[static_cast<std::size_t>(bell)]; }
  // OK with these folder indexes selected (-1: nothing selected, the bell keeps its folder).
  void OnOK(const std::array<int, kRingerPictures>& selected);

  std::array<std::string, kRingerPictures> m_strBellPicture;
  bool m_bChanged = false;
  std::vector<std::string> m_strFolders;

 private:
  std::array<int, kRingerPictures> m_nInitial{};
};
