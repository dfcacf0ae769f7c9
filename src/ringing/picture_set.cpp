/*
 * Loads a picture set into CPictureSet. The set named by g_strPictureSet loads as moving ringers,
 * with one rope folder per bell. Any other set loads as a bell set of left down, up and off
 * pictures, with optional right-hand ones and numbered swing frames. Files are checked with
 * CanOpenPicture before they are read. A bell set replaces the members only after its required
 * pictures are read, while a failed rope set leaves m_nRopes at 0. Backgrounds are reloaded after
 * either kind succeeds.
 */
#include "ringing/picture_set.h"

#include <algorithm>
#include <cstdio>

#include "options/options_picture_folders.h"
#include "platform/folders.h"
#include "ringing/picture_files.h"

namespace {

std::string Numbered(const char* format, int n) {
  // Thirty-two bytes hold any int with the short suffixes formatted here, and snprintf truncates
  // rather than writing past the buffer.
  char rest[32];
  std::snprintf(rest, sizeof rest, format, n);
  return rest;
}

// Both files there, or the first missing one reported.
bool CanOpenBoth(const std::string& a, const std::string& b) {
  for (const std::string* path : {&a, &b}) {
    if (!CanOpenPicture(*path)) {
      ReportCannotOpen(*path);
      return false;
    }
  }
  return true;
}

// One rope of the moving ringers from its folder; false (reported) when its handstroke or
// backstroke picture cannot be read.
bool LoadRope(const std::string& setFolder, const std::string& ropeFolder, RopePictures& rope) {
  const std::string folder = setFolder + "\\" + ropeFolder;
  const std::string hand = CPictureSet::PicturePath(folder, "hand.bmp");
  const std::string back = CPictureSet::PicturePath(folder, "back.bmp");
  // A rope folder name that is not a single folder is refused before any file is touched, and it
  // is reported as its handstroke picture not opening.
  if (!IsSingleFolderName(ropeFolder)) {
    ReportCannotOpen(hand);
    return false;
  }
  if (!CanOpenBoth(hand, back)) return false;
  if (!ReadPictureOrReport(hand, rope.hand) || !ReadPictureOrReport(back, rope.back)) return false;
  const std::string off = CPictureSet::PicturePath(folder, "off.bmp");
  // An unreadable off picture is still reported by ReadPictureOrReport before the handstroke
  // picture stands in for it.
  if (!CanOpenPicture(off) || !ReadPictureOrReport(off, rope.off))
    rope.off = rope.hand;  // a rope not rung hangs as at handstroke
  rope.frames.clear();
  // Frames are read as 01, 02 and so on up to kMaxSwingFrames, and the first missing number ends
  // the run; a gap after 03 leaves three frames.
  for (int f = 1; f <= kMaxSwingFrames; ++f) {
    const std::string frame = CPictureSet::PicturePath(folder, Numbered("%02d.bmp", f));
    if (!CanOpenPicture(frame)) break;
    CDib dib;
    if (!ReadPictureOrReport(frame, dib)) {
      rope.frames.clear();  // half a swing is no swing: the rope stays still
      break;
    }
    rope.frames.push_back(std::move(dib));
  }
  return true;
}

}  // namespace

std::string CPictureSet::SetFolder(const std::string& set) { return "Bells\\Pictures\\" + set; }

std::string CPictureSet::PicturePath(const std::string& folder, const std::string& rest) {
  return folder + "\\bell_" + rest;
}

int CPictureSet::RopeFrames(int rope) const {
  return rope >= 0 && rope < m_nRopes ? static_cast<int>(m_ropes[rope].frames.size()) : 0;
}

int CPictureSet::FramesOf(int bell) const {
  return m_bMovingRingers ? RopeFrames(bell) : m_nSwingFrames;
}

bool CPictureSet::LoadBellPictures(const std::string& set, const RopeFolders& ropes, int nBells) {
  // Asking again for the set already loaded returns false without loading anything, the same
  // result a failed load gives.
  if (!m_strLoadedSet.empty() && set == m_strLoadedSet) return false;
  if (!IsSingleFolderName(set)) {
    ReportCannotOpen(PicturePath(SetFolder(set), "dl_256.bmp"));
    return false;
  }
  if (set == g_strPictureSet) return LoadRopeSet(set, ropes, nBells);
  return LoadBellSet(set);
}

bool CPictureSet::LoadBellSet(const std::string& set) {
  const std::string folder = SetFolder(set);
  auto path = [&](const std::string& rest) { return PicturePath(folder, rest); };
  // The left down and up pictures are required; without them the set is refused and nothing
  // changes.
  if (!CanOpenBoth(path("dl_256.bmp"), path("ul_256.bmp"))) return false;
  CDib down[2], up[2], off[2];
  std::vector<CDib> frames[2];
  if (!ReadPictureOrReport(path("dl_256.bmp"), down[0]) ||
      !ReadPictureOrReport(path("ul_256.bmp"), up[0]))
    return false;

  // A dr_256.bmp that can be opened makes the set two-sided. Failures on the right-hand down and
  // up pictures are reported but do not refuse the set, and those pictures are left empty.
  const bool twoSided = CanOpenPicture(path("dr_256.bmp"));
  if (twoSided) {
    ReadPictureOrReport(path("dr_256.bmp"), down[1]);
    if (!CanOpenPicture(path("ur_256.bmp"))) {
      ReportCannotOpen(path("ur_256.bmp"));
      ReportCannotRead(path("ur_256.bmp"));
    } else {
      ReadPictureOrReport(path("ur_256.bmp"), up[1]);
    }
  }

  bool hasOff = false;
  // Off pictures are optional. A missing offl_256.bmp leaves hasOff false, and so does an
  // unreadable one, which is reported.
  if (CanOpenPicture(path("offl_256.bmp"))) {
    hasOff = ReadPictureOrReport(path("offl_256.bmp"), off[0]);
    if (twoSided) {
      // The right-hand off picture belongs with the left one: without it the set is not taken.
      if (!CanOpenPicture(path("offr_256.bmp"))) {
        ReportCannotOpen(path("offr_256.bmp"));
        return false;
      }
      if (!ReadPictureOrReport(path("offr_256.bmp"), off[1])) return false;
    }
  }

  for (int f = 1; f <= kMaxSwingFrames; ++f) {
    const std::string left = path(Numbered("%02dl_256.bmp", f));
    if (!CanOpenPicture(left)) break;
    CDib l, r;
    bool ok = ReadPictureOrReport(left, l);
    // In a two-sided set each frame needs both pictures; if 01l reads but 01r does not, every
    // frame is dropped.
    if (ok && twoSided) ok = ReadPictureOrReport(path(Numbered("%02dr_256.bmp", f)), r);
    if (!ok) {
      // Half a swing is no swing: the set shows still pictures.
      frames[0].clear();
      frames[1].clear();
      break;
    }
    frames[0].push_back(std::move(l));
    if (twoSided) frames[1].push_back(std::move(r));
  }

  // The pictures are moved in only at this point, so a refusal above leaves the previous set's
  // pictures in place.
  for (int side = 0; side < 2; ++side) {
    m_dibDown[side] = std::move(down[side]);
    m_dibUp[side] = std::move(up[side]);
    m_dibOff[side] = std::move(off[side]);
    m_dibFrames[side] = std::move(frames[side]);
  }
  m_ropes = {};
  m_nRopes = 0;
  // The picture size comes from the left down picture, and a square picture sets m_bCircle.
  m_nPictureWidth = m_dibDown[0].GetWidth();
  m_nPictureHeight = m_dibDown[0].GetHeight();
  m_bCircle = m_nPictureWidth == m_nPictureHeight;
  m_bTwoSided = twoSided;
  m_bHasOffPictures = hasOff;
  m_nSwingFrames = static_cast<int>(m_dibFrames[0].size());
  m_bMovingRingers = false;
  m_strLoadedSet = set;
  LoadBackgrounds(folder);
  return true;
}

bool CPictureSet::LoadRopeSet(const std::string& set, const RopeFolders& ropes, int nBells) {
  // There is one rope per bell, at least one and at most kMaxRopes. Every rope is loaded into a
  // scratch vector before any member changes.
  const int want = std::clamp(nBells, 1, kMaxRopes);
  std::vector<RopePictures> loaded(want);
  for (int r = 0; r < want; ++r) {
    if (!LoadRope(SetFolder(set), ropes[r], loaded[r])) {
      // A failed rope leaves m_nRopes at 0 while m_ropes keeps its earlier contents.
      m_nRopes = 0;
      return false;
    }
  }
  for (int r = 0; r < want; ++r) m_ropes[r] = std::move(loaded[r]);
  for (int r = want; r < kMaxRopes; ++r) m_ropes[r] = RopePictures{};
  m_nRopes = want;
  // The size comes from the first rope's handstroke picture. Rope sets always count as having off
  // pictures, since LoadRope fills each rope's off from its handstroke picture when needed.
  m_nPictureWidth = m_ropes[0].hand.GetWidth();
  m_nPictureHeight = m_ropes[0].hand.GetHeight();
  m_bCircle = false;
  m_bTwoSided = false;
  m_bHasOffPictures = true;
  // For ropes the frame counts come from RopeFrames through FramesOf, not from m_nSwingFrames.
  m_nSwingFrames = 0;
  m_bMovingRingers = true;
  m_strLoadedSet = set;
  LoadBackgrounds(SetFolder(set));
  return true;
}

void CPictureSet::LoadMoreRopes(const RopeFolders& ropes, int nBells) {
  // Only a loaded moving-ringers set grows. Asking for no more ropes than are loaded does nothing,
  // so ropes are never dropped here.
  if (!m_bMovingRingers) return;
  const int want = std::clamp(nBells, 1, kMaxRopes);
  if (want <= m_nRopes) return;
  std::vector<RopePictures> loaded(want);
  // Only the new ropes are read, from the folder of the set already loaded; the slots of loaded
  // below m_nRopes stay empty and unused.
  for (int r = m_nRopes; r < want; ++r) {
    if (!LoadRope(SetFolder(m_strLoadedSet), ropes[r], loaded[r])) {
      m_nRopes = 0;  // all or none: no rope is shown
      return;
    }
  }
  for (int r = m_nRopes; r < want; ++r) m_ropes[r] = std::move(loaded[r]);
  m_nRopes = want;
}

void CPictureSet::LoadBackgrounds(const std::string& folder) {
  // Each background is cleared and then marked present only when its file opens and reads, so a
  // set without one never keeps the last set's.
  struct {
    const char* rest;
    CDib* dib;
    bool* has;
  } backgrounds[] = {{"background.bmp", &m_dibBackground, &m_bHasBackground},
                     {"backgroundL.bmp", &m_dibBackgroundL, &m_bHasBackgroundL}};
  for (auto& b : backgrounds) {
    b.dib->Clear();
    const std::string path = PicturePath(folder, b.rest);
    *b.has = CanOpenPicture(path) && ReadPictureOrReport(path, *b.dib);
  }
}
