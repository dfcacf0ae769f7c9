#pragma once
// The pictures the ringing chamber is drawn from. A picture set is a folder under
// "Bells\Pictures\" of the install folder, of one of two kinds:
// - a bell set: the bell down and up (required), right-hand variants (a two-sided set), the
//   bell when it is off, swing frames "bell_01l_256.bmp" onwards, and backgrounds;
// - the moving ringers (the set named by g_strPictureSet): one sub-folder per rope, each with
//   the ringer at handstroke and backstroke (required), off, and frames "bell_01.bmp" onwards.
// A set whose required pictures cannot be read is not taken: the set shown before stays, with
// every picture it had. A failed optional picture only switches its own feature off. Every
// failure is told to the user with the path of the picture.

#include <array>
#include <string>
#include <vector>

#include "platform/dib.h"

inline constexpr int kMaxSwingFrames = 99;
inline constexpr int kMaxRopes = 16;
// Above this many swing frames a bell set moves like ropes.
inline constexpr int kRopeLikeSwingFrames = 20;

// The folder names of the ropes of the moving ringers, rope 0 first.
using RopeFolders = std::array<std::string, kMaxRopes>;

struct RopePictures {
  CDib hand, back, off;
  std::vector<CDib> frames;
};

class CPictureSet {
 public:
  // Side 0 is the left-hand picture, side 1 the right-hand one of a two-sided set.
  CDib m_dibDown[2], m_dibUp[2], m_dibOff[2];
  std::vector<CDib> m_dibFrames[2];
  std::array<RopePictures, kMaxRopes> m_ropes;
  CDib m_dibBackground, m_dibBackgroundL;  // for the crescent and for the line

  std::string m_strLoadedSet;  // empty until a set has loaded
  bool m_bCircle = false;      // square bell pictures
  bool m_bTwoSided = false;
  bool m_bHasOffPictures = false;
  int m_nSwingFrames = 0;  // of a bell set; 0: still pictures
  bool m_bMovingRingers = false;
  int m_nRopes = 0;  // ropes loaded
  int m_nPictureWidth = 0, m_nPictureHeight = 0;
  bool m_bHasBackground = false, m_bHasBackgroundL = false;

  // Loads `set` unless it is the one loaded. For the moving ringers, ropes up to min(16,
  // nBells) from `ropes`. Returns true when the set shown has changed.
  bool LoadBellPictures(const std::string& set, const RopeFolders& ropes, int nBells);
  // Moving ringers only: loads the ropes still missing for nBells, all or none.
  void LoadMoreRopes(const RopeFolders& ropes, int nBells);
  // Makes the next load read the set again (its folders have changed).
  void Forget() { m_strLoadedSet.clear(); m_nRopes = 0; }

  // Ropes or a bell set with as many frames as ropes: the sound waits longer and the frames
  // run over a whole row.
  bool IsMovingRingers() const { return m_nSwingFrames > kRopeLikeSwingFrames || m_bMovingRingers; }
  // The bell has a rope to draw and swing (moving ringers only); bells beyond the ropes
  // loaded have none.
  bool HasRope(int bell) const { return m_bMovingRingers && bell >= 0 && bell < m_nRopes; }
  int RopeFrames(int rope) const;
  // The swing frames the animation runs through for this bell: the set's, or its rope's.
  int FramesOf(int bell) const;

  // The stored path of a file of the set: "Bells\Pictures\" + set + "\bell_" + rest.
  static std::string PicturePath(const std::string& folder, const std::string& rest);
  static std::string SetFolder(const std::string& set);

 private:
  bool LoadBellSet(const std::string& set);
  bool LoadRopeSet(const std::string& set, const RopeFolders& ropes, int nBells);
  void LoadBackgrounds(const std::string& folder);
};
