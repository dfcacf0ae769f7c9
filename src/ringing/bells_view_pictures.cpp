// CBellsView: the picture set it shows and the parameters that come with it.

#include "options/options.h"
#include "ringing/bells_view.h"
#include "ringing/movement_params.h"

// Loads the options' picture set, with each rope's ringer picture, for the current number of
// bells. With no options, or when the load fails, the swing frames, the ringer mode and the
// layout's sizes keep their earlier values.
bool CBellsView::LoadBellPictures() {
  if (g_pOptions == nullptr) return false;
  RopeFolders ropes;
  for (int r = 0; r < kMaxRopes; ++r) ropes[r] = g_pOptions->GetRingerPicture(r);
  if (!m_pictures.LoadBellPictures(g_pOptions->GetPictureSet(), ropes, GetNumBells())) return false;
  // Keeps the previous swing-frame count for LoadMovementParams; when the previous set had moving
  // ringers, 99 is kept instead of the count.
  m_nOldSwingFrames = m_bMovingRingers ? 99 : m_nSwingFrames;
  m_nSwingFrames = m_pictures.m_nSwingFrames;
  m_bMovingRingers = m_pictures.m_bMovingRingers;
  m_layout.m_bCircle = m_pictures.m_bCircle;
  m_layout.m_nPictureWidth = m_pictures.m_nPictureWidth;
  m_layout.m_nPictureHeight = m_pictures.m_nPictureHeight;
  return true;
}

// With no set loaded nothing changes; otherwise the sound delay and settle frames come from the
// loaded set's movement parameters, read for the current ringer mode.
void CBellsView::ReadPictureParams() {
  if (m_pictures.m_strLoadedSet.empty()) return;
  const MovementParams params = ReadMovementParams(m_pictures.m_strLoadedSet, IsMovingRingers());
  m_nSoundDelayPercent = params.nSoundDelayPercent;
  m_nSettleFrames = params.nSettleFrames;
}
