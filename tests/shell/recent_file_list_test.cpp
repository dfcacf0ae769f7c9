// The recent-file list: four entries, the latest first, kept in the profile.

#include <gtest/gtest.h>

#include "../platform/test_temp_dir.h"
#include "platform/profile.h"
#include "platform/recent_file_list.h"

TEST(RecentFileList, KeepsFourLatestFirstAndRoundTripsThroughTheProfile) {
  CRecentFileList list(4);
  // Six adds into a list of four: a.mcf falls off when e.mcf arrives, and "C.MCF" replaces c.mcf
  // at the front under its new spelling, so case does not tell two files apart.
  for (const char* f : {"a.mcf", "b.mcf", "c.mcf", "d.mcf", "e.mcf", "C.MCF"}) list.Add(f);
  EXPECT_EQ(list.GetFiles(), (std::vector<std::string>{"C.MCF", "e.mcf", "d.mcf", "b.mcf"}));
  TempDir dir;
  CProfile profile(dir.File("vesk.ini"));
  // The stale File4 is written before the list is saved; the read-back list still ends at three,
  // so WriteList clears the key of an emptied slot, and Remove(7), past the end, changes nothing.
  profile.WriteProfileString("Recent File List", "File4", "stale");
  list.Remove(3);
  list.Remove(7);
  list.WriteList(profile);
  CRecentFileList read(4);
  read.ReadList(CProfile(dir.File("vesk.ini")));
  EXPECT_EQ(read.GetFiles(), (std::vector<std::string>{"C.MCF", "e.mcf", "d.mcf"}));
  EXPECT_EQ(read.GetFile(3), "");
}
