// The ringing flags, the display switches, the hint ranges and the bell-number check.

#include <gtest/gtest.h>

#include "../platform/test_temp_dir.h"
#include "platform/profile.h"
#include "ringing/bell_select.h"
#include "ringing/hints.h"
#include "ringing/ringing_actions.h"
#include "ringing/view_status.h"

// A profile with no file makes every key fall back to its default. Only the two stop-at-rounds
// flags and stand-at-rounds start on.
TEST(RingingActions, DefaultsFromAnEmptyProfile) {
  CProfile profile;  // no file: every key missing
  CRingingActions actions(profile);
  EXPECT_TRUE(actions.m_bStopAtRounds);
  EXPECT_TRUE(actions.m_bSavedStopAtRounds);
  EXPECT_TRUE(actions.m_bStandAtRounds);
  EXPECT_FALSE(actions.m_bGoRequested || actions.m_bPause || actions.m_bSilence ||
               actions.m_bRinging || actions.m_bAutoStart || actions.m_bSpeakBellPlaces);
  for (bool r : actions.m_bCallChangeRequest) EXPECT_FALSE(r);
}

// SavedStopAtRounds has no key here, so it takes the StopAtRounds value just read (0). Leaving the
// block destroys the actions, which writes the three kept flags to the file.
TEST(RingingActions, SavedStopAtRoundsDefaultsToTheStopJustReadAndAllThreeRoundTrip) {
  TempDir dir;
  const std::string path = dir.File("vesk.ini");
  {
    CProfile profile(path);
    profile.WriteProfileInt("Settings", "StopAtRounds", 0);
    CRingingActions actions(profile);
    EXPECT_FALSE(actions.m_bStopAtRounds);
    EXPECT_FALSE(actions.m_bSavedStopAtRounds);  // no key of its own: follows Stop at Rounds
    EXPECT_TRUE(actions.m_bStandAtRounds);
    actions.m_bSavedStopAtRounds = true;
    actions.m_bStandAtRounds = false;
    actions.m_bGoRequested = true;  // not kept
  }
  CProfile reread(path);
  // The section and key are looked up in lower case, so the profile's names match whatever their
  // case.
  EXPECT_EQ(reread.GetProfileInt("settings", "stopatrounds", -1), 0);
  EXPECT_EQ(reread.GetProfileInt("Settings", "SavedStopAtRounds", -1), 1);
  EXPECT_EQ(reread.GetProfileInt("Settings", "StandAtRounds", -1), 0);
  CRingingActions again(reread);
  EXPECT_FALSE(again.m_bStopAtRounds);
  EXPECT_TRUE(again.m_bSavedStopAtRounds);
  EXPECT_FALSE(again.m_bStandAtRounds);
  // The Go request is never written, so a fresh read starts it off even though it was set before
  // saving.
  EXPECT_FALSE(again.m_bGoRequested);
}

// Reset clears the call-change requests at indices 0 and 23 but leaves the call toggle m_bCall[3]
// as it was.
TEST(RingingActions, ResetClearsRequestsAndSpeakModeLeavesOutPlaceBell) {
  CProfile profile;
  CRingingActions actions(profile);
  actions.m_bCallChangeRequest[0] = actions.m_bCallChangeRequest[23] = true;
  actions.m_bCall[3] = true;
  actions.Reset();
  for (bool r : actions.m_bCallChangeRequest) EXPECT_FALSE(r);
  EXPECT_TRUE(actions.m_bCall[3]);  // only the call-change requests

  EXPECT_FALSE(actions.IsSpeakModeOn());
  actions.m_bSpeakPlaceBell = true;
  EXPECT_FALSE(actions.IsSpeakModeOn());
  // Each of the three speak modes alone turns speak mode on, while m_bSpeakPlaceBell alone does
  // not. The member pointers set one mode at a time and clear it again.
  for (bool CRingingActions::*mode :
       {&CRingingActions::m_bSpeakBellPlaces, &CRingingActions::m_bSpeakBellNumbers,
        &CRingingActions::m_bSpeakUserBellPlace}) {
    actions.*mode = true;
    EXPECT_TRUE(actions.IsSpeakModeOn());
    actions.*mode = false;
  }
}

// The three changed switches are written when the status is destroyed at the end of the block. A
// value written straight to the profile is what the next CViewStatus reads.
TEST(ViewStatus, DefaultsAndRoundTrip) {
  TempDir dir;
  const std::string path = dir.File("vesk.ini");
  {
    CProfile profile(path);
    CViewStatus status(profile);
    EXPECT_TRUE(status.m_bUserBellMovementOn);
    EXPECT_TRUE(status.m_bBellMovementOn);
    EXPECT_FALSE(status.m_bStrikingDisplayOn);
    EXPECT_TRUE(status.m_bBlueLineOn);
    EXPECT_FALSE(status.m_bHighlightOn);
    status.m_bBellMovementOn = false;
    status.m_bStrikingDisplayOn = true;
    status.m_bHighlightOn = true;
  }
  CProfile reread(path);
  struct Key {
    const char* name;
    int want;
  };
  for (const Key& k : {Key{"UserBellMovementOn", 1}, Key{"BellMovementOn", 0},
                       Key{"StrikingDisplayOn", 1}, Key{"BlueLineOn", 1}, Key{"HighlightOn", 1}})
    EXPECT_EQ(reread.GetProfileInt("Settings", k.name, -1), k.want) << k.name;
  reread.WriteProfileInt("Settings", "BlueLineOn", 0);
  CViewStatus again(reread);
  EXPECT_FALSE(again.m_bBlueLineOn);
  EXPECT_FALSE(again.m_bBellMovementOn);
  EXPECT_TRUE(again.m_bHighlightOn);
}

// Each decoder returns the offset for hints within 24 of its base and -1 otherwise. Since 0x817 -
// 23 = 0x800 and 0x1017 - 23 = 0x1000, places use 0x800..0x817 and bells 0x1000..0x1017, which do
// not meet.
TEST(Hints, PlaceAndBellRangesDoNotOverlap) {
  struct Case {
    long hint;
    int place;
    int bell;
  };
  const Case cases[] = {
      {HINT_PLACE_STRUCK, 0, -1},
      {HINT_PLACE_STRUCK + 23, 23, -1},
      {HINT_PLACE_STRUCK + 24, -1, -1},
      {HINT_BELL_STRUCK, -1, 0},
      {HINT_BELL_STRUCK + 23, -1, 23},
      {HINT_BELL_STRUCK + 24, -1, -1},
      {HINT_NEW_ROW, -1, -1},
      {HINT_PERSON_BELL_EXPIRED, -1, -1},
      {0, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceOfHint(c.hint), c.place) << std::hex << c.hint;
    EXPECT_EQ(BellOfHint(c.hint), c.bell) << std::hex << c.hint;
  }
  EXPECT_EQ(HINT_PLACE_STRUCK + 23, 0x817);
  EXPECT_EQ(HINT_BELL_STRUCK + 23, 0x1017);
}

// Text that is not a whole number gets the plain message: empty, blank, letters, trailing letters
// or a lone minus sign. A number outside 1..max, including negatives and one too big for an int,
// gets the range message naming max. Surrounding spaces and a leading plus are accepted.
TEST(BellSelect, AcceptsOnlyAWholeNumberFromOneToTheNumberOfBells) {
  struct Case {
    const char* text;
    int max;
    bool ok;
    int bell;
    const char* message;
  };
  const Case cases[] = {
      {"", 8, false, 0, "Please enter an integer."},
      {"   ", 8, false, 0, "Please enter an integer."},
      {"abc", 8, false, 0, "Please enter an integer."},
      {"3x", 8, false, 0, "Please enter an integer."},
      {"-", 8, false, 0, "Please enter an integer."},
      {"0", 8, false, 0, "Please enter an integer between 1 and 8."},
      {"9", 8, false, 0, "Please enter an integer between 1 and 8."},
      {"-2", 12, false, 0, "Please enter an integer between 1 and 12."},
      {"99999999999999999999", 8, false, 0, "Please enter an integer between 1 and 8."},
      {"1", 8, true, 1, ""},
      {"8", 8, true, 8, ""},
      {" 12 ", 12, true, 12, ""},
      {"+5", 6, true, 5, ""},
  };
  for (const auto& c : cases) {
    const BellNumberCheck r = CheckBellNumber(c.text, c.max);
    EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(r.message, c.message) << '"' << c.text << '"';
    // The bell is compared only for accepted text. For rejected text only ok and the message are
    // checked.
    if (c.ok) {
      EXPECT_EQ(r.bell, c.bell) << '"' << c.text << '"';
    }
  }
}
