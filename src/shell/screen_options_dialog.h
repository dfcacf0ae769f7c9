#pragma once
// "Screen and Print Options": the bell picture set and its strike point, the ringing-chamber
// switches, the colours and number of the trace bells, the large blue-line font and the print
// settings; its Set Up Pictures button opens "Moving Ringers". The Options command copies the
// options in, runs the dialog, writes the strike point and copies the options back on OK.
//
// The strike point is kept in the picture set's parameters file, not in the options: choosing
// another set writes the strike point of the set left into that set's file at once (Cancel
// does not undo that), then reads the new set's. Only a set that is listed can be chosen.
//
// This is the dialog's logic; shell/ui/screen_options_window.h shows it.

#include <array>
#include <string>
#include <vector>

#include "options/options_values.h"

class COptions;

inline constexpr const char* kScreenOptionsCaption = "Screen and Print Options";

class CScreenOptionsDialog {
 public:
  void CopyFrom(const COptions& options);
  // On OK, after WriteStrikePoint: the options, the ringer pictures only when they were set up
  // anew.
  void CopyTo(COptions& options) const;

  // Lists the picture sets, reads the strike point of the set and clears the pictures-changed
  // flag, as the dialog opens.
  void OnInitDialog();
  // A set chosen in the list, with the strike point the spin shows now. False, changing
  // nothing, when it is not one of the sets listed.
  bool OnPictureSetChosen(const std::string& set, int strikePointShown);
  // The strike point box may be used: the set has a parameters file.
  bool StrikePointEnabled() const { return m_bStrikePointEnabled; }
  // The index of the set in m_strPictureSets, -1 when it is none of them.
  int PictureSetIndex() const;

  // The three number boxes on OK; false with *message when one is out of range (the focus
  // goes to box *badBox: 0 trace bells, 1 strike point, 2 printer font size).
  bool ExchangeNumbers(const std::string& traceBells, const std::string& strikePoint,
                       const std::string& fontSize, std::string* message, int* badBox);

  // Set Up Pictures ended with OK and a change: the ringer pictures are taken.
  void TakeRingerPictures(const std::array<std::string, kRingerPictures>& pictures);

  // Into and out of the set's parameters file.
  int ReadStrikePoint() const;
  void WriteStrikePoint() const;

  std::string m_strPictureSet;
  int m_nTrebleColour = 0;
  std::array<int, kTraceBells> m_nTraceColour{};
  int m_nTraceBells = 0;
  int m_nStrikePoint = 0;
  bool m_bPrintInColour = true;
  int m_nPrinterFontSize = 12;
  bool m_bPrintTrebleLine = true;
  bool m_bAnticlockwise = false;
  int m_nPrintStyle = 0;  // 0 Line and Rows, 1 Line and Frame, 2 Line and Miniframe, 3 One Lead Only
  int m_nRingerLayout = 0;  // 0 in a line, 1 in a crescent
  bool m_bWeightedBells = false;
  bool m_bScalePictures = false;
  bool m_bLargeBlueLineFont = false;
  std::array<std::string, kRingerPictures> m_strRingerPicture;
  bool m_bPicturesChanged = false;

  std::vector<std::string> m_strPictureSets;  // the sets listed

 private:
  void TakeStrikePoint();

  bool m_bStrikePointEnabled = false;
};
