/*
 * Holds the Screen and Print Options values as fields: CopyFrom loads them, the window side edits
 * them, and CopyTo writes them back. OnInitDialog must run before the set list is used, because it
 * fills the list that PictureSetIndex and OnPictureSetChosen check against and reads the current
 * set's strike point. The strike point lives in each set's parameters file and is reached through
 * m_strPictureSet, so the order of writing, switching and reading decides which set gets which
 * value.
 */
#include "shell/screen_options_dialog.h"

#include <algorithm>

#include "options/options.h"
#include "options/option_spins.h"
#include "shell/picture_set_folders.h"
#include "shell/strike_point_file.h"

void CScreenOptionsDialog::CopyFrom(const COptions& options) {
  m_strPictureSet = options.GetPictureSet();
  m_nTrebleColour = options.GetTrebleColour();
  for (int i = 0; i < kTraceBells; ++i) m_nTraceColour[i] = options.GetTraceBellColour(i);
  for (int i = 0; i < kRingerPictures; ++i) m_strRingerPicture[i] = options.GetRingerPicture(i);
  m_nTraceBells = options.GetTraceBellCount();
  m_bPrintInColour = options.GetPrintInColour();
  m_bPrintTrebleLine = options.GetPrintTrebleLine();
  m_nPrintStyle = options.GetPrintStyle();
  m_nPrinterFontSize = options.GetPrinterFontSize();
  m_bAnticlockwise = options.GetAnticlockwise();
  m_nRingerLayout = options.GetRingerLayout();
  m_bWeightedBells = options.GetWeightedBells();
  m_bScalePictures = options.GetScalePictures();
  m_bLargeBlueLineFont = options.GetLargeBlueLineFont();
}

void CScreenOptionsDialog::CopyTo(COptions& options) const {
  options.SetPictureSet(m_strPictureSet);
  options.SetTrebleColour(m_nTrebleColour);
  for (int i = 0; i < kTraceBells; ++i) options.SetTraceBellColour(i, m_nTraceColour[i]);
  // Pictures are written back only after TakeRingerPictures, so a dialog whose pictures were never
  // set up leaves the stored ones untouched.
  if (m_bPicturesChanged)
    for (int i = 0; i < kRingerPictures; ++i) options.SetRingerPicture(i, m_strRingerPicture[i]);
  options.SetTraceBellCount(m_nTraceBells);
  options.SetPrintInColour(m_bPrintInColour);
  options.SetPrintTrebleLine(m_bPrintTrebleLine);
  options.SetPrintStyle(m_nPrintStyle);
  options.SetPrinterFontSize(m_nPrinterFontSize);
  options.SetAnticlockwise(m_bAnticlockwise);
  options.SetRingerLayout(m_nRingerLayout);
  options.SetWeightedBells(m_bWeightedBells);
  options.SetScalePictures(m_bScalePictures);
  options.SetLargeBlueLineFont(m_bLargeBlueLineFont);
}

void CScreenOptionsDialog::TakeStrikePoint() {
  const int point = ReadStrikePoint();
  // A negative read disables the box and shows 0, while a read of 55 enables it and shows 55.
  m_bStrikePointEnabled = point >= 0;
  m_nStrikePoint = std::max(point, 0);
}

void CScreenOptionsDialog::OnInitDialog() {
  TakeStrikePoint();
  m_strPictureSets = ListPictureSets();
  m_bPicturesChanged = false;
}

int CScreenOptionsDialog::PictureSetIndex() const {
  auto it = std::find(m_strPictureSets.begin(), m_strPictureSets.end(), m_strPictureSet);
  return it == m_strPictureSets.end() ? -1 : static_cast<int>(it - m_strPictureSets.begin());
}

bool CScreenOptionsDialog::OnPictureSetChosen(const std::string& set, int strikePointShown) {
  if (std::find(m_strPictureSets.begin(), m_strPictureSets.end(), set) == m_strPictureSets.end())
    return false;
  // The shown point is written into the set being left before m_strPictureSet moves, and only then
  // is the new set's point read; in another order one set's point would land in the other set's
  // file.
  m_nStrikePoint = strikePointShown;
  WriteStrikePoint();
  m_strPictureSet = set;
  TakeStrikePoint();
  return true;
}

bool CScreenOptionsDialog::ExchangeNumbers(const std::string& traceBells,
                                           const std::string& strikePoint,
                                           const std::string& fontSize, std::string* message,
                                           int* badBox) {
  int bells = 0, point = 0, size = 0;
  // The boxes are checked in order and the first bad one stops the rest, so *badBox names it, and
  // no field changes unless all three pass.
  if (!ParseIntInRange(traceBells, 0, kTraceBells, &bells, message)) {
    *badBox = 0;
    return false;
  }
  if (!ParseIntInRange(strikePoint, 0, 100, &point, message)) {
    *badBox = 1;
    return false;
  }
  if (!ParseIntInRange(fontSize, 4, 24, &size, message)) {
    *badBox = 2;
    return false;
  }
  m_nTraceBells = bells;
  m_nStrikePoint = point;
  m_nPrinterFontSize = size;
  return true;
}

void CScreenOptionsDialog::TakeRingerPictures(
    const std::array<std::string, kRingerPictures>& pictures) {
  m_strRingerPicture = pictures;
  m_bPicturesChanged = true;
}

// The :: calls reach the free functions that take a set name, not these members.
int CScreenOptionsDialog::ReadStrikePoint() const { return ::ReadStrikePoint(m_strPictureSet); }

void CScreenOptionsDialog::WriteStrikePoint() const {
  ::WriteStrikePoint(m_strPictureSet, m_nStrikePoint);
}
