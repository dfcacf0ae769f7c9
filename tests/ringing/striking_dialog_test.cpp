// The Striking Controls dialog's logic: each control changes the record or flag of the set it
// should, at once, and the controls show what the records hold.

#include <gtest/gtest.h>

#include <vector>

#include "ringing/bells_view.h"
#include "ringing/striking_dialog.h"

namespace {

// Holds both record sets and all the flags the dialog edits through pointers, so the test reads
// directly what each control wrote. It must outlive any dialog made by Dialog. Set A starts
// unlinked and set B linked so the two can be told apart.
struct Sets {
  Sets() {
    for (int i = 0; i < kStrikingSetBells; ++i) {
      a[i].Reset();
      b[i].Reset();
    }
  }
  CStrikingDialog Dialog() {
    return CStrikingDialog(&useA, a, b, &allOffA, &allOffB, &allOnA, &allOnB, &linkA, &linkB);
  }
  BellStrikingControls a[kStrikingSetBells];
  BellStrikingControls b[kStrikingSetBells];
  bool useA = true, allOffA = false, allOffB = false, allOnA = false, allOnB = false;
  bool linkA = false, linkB = true;
};

// What Reset leaves: On, no offsets or unsteadiness, no sight, and bOwnBell and bExtBell set.
constexpr BellStrikingControls kFresh{1, 0, 0, 0, 0, 0, 1, 1};

// Compares all eight fields, for the EXPECT_TRUE checks below.
bool operator==(const BellStrikingControls& x, const BellStrikingControls& y) {
  return x.bOn == y.bOn && x.nHandOffset == y.nHandOffset && x.nBackOffset == y.nBackOffset &&
         x.nHandUnsteady == y.nHandUnsteady && x.nBackUnsteady == y.nBackUnsteady &&
         x.bSight == y.bSight && x.bOwnBell == y.bOwnBell && x.bExtBell == y.bExtBell;
}

// Each case opens a fresh dialog, shows index 2 and works one control, and only that record of set
// A may change. Sliders move in steps of 5: −4 gives −20, 7 gives 35, and 99 stops at 100. The
// unsteady controls move in steps of 10: 3 gives 30. Set A is unlinked, so a hand control leaves
// the backstroke alone.
TEST(StrikingDialog, EachControlChangesTheRecordOfTheBellShownAtOnce) {
  struct Case {
    const char* name;
    void (*act)(CStrikingDialog&);
    BellStrikingControls want;  // bell 3 of set A afterwards
  };
  const Case cases[] = {
      {"handstroke slider", [](CStrikingDialog& d) { d.OnHandSlider(-4); }, {1, -20, 0, 0, 0, 0, 1, 1}},
      {"backstroke slider", [](CStrikingDialog& d) { d.OnBackSlider(7); }, {1, 0, 35, 0, 0, 0, 1, 1}},
      {"slider beyond its range", [](CStrikingDialog& d) { d.OnHandSlider(99); }, {1, 100, 0, 0, 0, 0, 1, 1}},
      {"hand unsteady", [](CStrikingDialog& d) { d.OnHandUpDown(3); }, {1, 0, 0, 30, 0, 0, 1, 1}},
      {"back unsteady", [](CStrikingDialog& d) { d.OnBackUpDown(9); }, {1, 0, 0, 0, 90, 0, 1, 1}},
      {"off", [](CStrikingDialog& d) { d.OnOnOff(false); }, {0, 0, 0, 0, 0, 0, 1, 1}},
      {"sight", [](CStrikingDialog& d) { d.OnSight(true); }, {1, 0, 0, 0, 0, 1, 1, 1}},
      {"own bell", [](CStrikingDialog& d) { d.OnOwnBell(false); }, {1, 0, 0, 0, 0, 0, 0, 1}},
      {"ext bell", [](CStrikingDialog& d) { d.OnExtBell(false); }, {1, 0, 0, 0, 0, 0, 1, 0}},
      {"reset", [](CStrikingDialog& d) {
         // Reset Bell undoes both the slider and the sight change.
         d.OnHandSlider(3);
         d.OnSight(true);
         d.OnResetBell();
       }, {1, 0, 0, 0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sets sets;
    CStrikingDialog dialog = sets.Dialog();
    dialog.OnInitDialog();
    dialog.OnBellChosen(2);
    c.act(dialog);
    EXPECT_TRUE(sets.a[2] == c.want);
    for (int i = 0; i < kStrikingSetBells; ++i) {
      EXPECT_TRUE(sets.b[i] == kFresh) << "set B, bell " << i;
      if (i != 2) {
        EXPECT_TRUE(sets.a[i] == kFresh) << i;
      }
    }
  }
}

// Linking copies each bell's hand offset and unsteadiness to its backstroke. Afterwards either
// stroke's control moves both fields of the bell shown, index 0 until another is chosen, and the
// shown controls follow. Unlinking stops the copying.
TEST(StrikingDialog, LinkAllHBMakesBothStrokesMove) {
  Sets sets;
  CStrikingDialog dialog = sets.Dialog();
  dialog.OnInitDialog();
  sets.a[5].nHandOffset = 15;
  sets.a[5].nHandUnsteady = 20;
  dialog.OnLink(true);  // every bell's backstroke takes its handstroke's values
  EXPECT_TRUE(sets.linkA);
  EXPECT_EQ(sets.a[5].nBackOffset, 15);
  EXPECT_EQ(sets.a[5].nBackUnsteady, 20);
  dialog.OnHandSlider(-4);
  EXPECT_EQ(sets.a[0].nHandOffset, -20);
  EXPECT_EQ(sets.a[0].nBackOffset, -20);
  EXPECT_EQ(dialog.Shown().nBackSlider, -4);
  dialog.OnBackUpDown(4);
  EXPECT_EQ(sets.a[0].nHandUnsteady, 40);
  EXPECT_EQ(dialog.Shown().nHandUpDown, 4);
  EXPECT_EQ(dialog.Shown().strHandUnsteady, "40%");
  dialog.OnLink(false);
  dialog.OnHandSlider(2);
  EXPECT_EQ(sets.a[0].nBackOffset, -20);
}

// A set's All On and All Off clear each other, and either can be turned off alone. Reset All
// returns every record of set A to fresh and clears its All flags, but keeps its link and leaves
// set B's flags alone.
TEST(StrikingDialog, AllOnAndAllOffClearEachOtherAndResetAllKeepsTheLink) {
  Sets sets;
  sets.linkA = true;
  CStrikingDialog dialog = sets.Dialog();
  dialog.OnInitDialog();
  dialog.OnAllOn(true);
  EXPECT_TRUE(sets.allOnA);
  dialog.OnAllOff(true);
  EXPECT_TRUE(sets.allOffA);
  EXPECT_FALSE(sets.allOnA);
  dialog.OnAllOn(true);
  EXPECT_FALSE(sets.allOffA);
  dialog.OnAllOn(false);
  EXPECT_FALSE(sets.allOnA);
  EXPECT_FALSE(sets.allOffA);

  dialog.OnAllOff(true);
  dialog.OnBellChosen(7);
  dialog.OnHandSlider(5);
  sets.a[20].bSight = 1;
  dialog.OnResetAll();
  EXPECT_FALSE(sets.allOffA);
  EXPECT_FALSE(sets.allOnA);
  EXPECT_TRUE(sets.linkA);
  EXPECT_TRUE(sets.a[7] == kFresh);
  EXPECT_EQ(sets.a[20].bSight, 0);
  EXPECT_FALSE(sets.allOffB || sets.allOnB);
}

// Choosing set B writes useA and shows B's own slider, All On and link for the same bell. B is
// linked, so its hand slider moves its back offset (−3 × 5 = −15), while set A's stays 0. Choosing
// A again shows A's 2 and its All On.
TEST(StrikingDialog, SwitchingSetsShowsEachSetsOwnFlagsAndRecords) {
  Sets sets;
  CStrikingDialog dialog = sets.Dialog();
  dialog.OnInitDialog();
  dialog.OnBellChosen(1);
  dialog.OnHandSlider(2);
  dialog.OnAllOn(true);
  dialog.OnSetChosen(1);
  EXPECT_FALSE(sets.useA);
  StrikingDialogShown b = dialog.Shown();
  EXPECT_EQ(b.nSet, 1);
  EXPECT_EQ(b.nHandSlider, 0);
  EXPECT_FALSE(b.bAllOn);
  EXPECT_TRUE(b.bLink);
  dialog.OnHandSlider(-3);  // set B is linked
  EXPECT_EQ(sets.b[1].nBackOffset, -15);
  EXPECT_EQ(sets.a[1].nBackOffset, 0);
  dialog.OnSetChosen(0);
  const StrikingDialogShown a = dialog.Shown();
  EXPECT_TRUE(sets.useA);
  EXPECT_EQ(a.nHandSlider, 2);
  EXPECT_TRUE(a.bAllOn);
  EXPECT_FALSE(a.bLink);
}

// The view's set flag chooses the set shown on opening. Set B's back unsteadiness of 70 shows as 7
// on the up-down and as "70%".
TEST(StrikingDialog, TheViewsSetDecidesTheSetShownWhenItOpens) {
  Sets sets;
  sets.useA = false;
  sets.b[0].nBackUnsteady = 70;
  CStrikingDialog dialog = sets.Dialog();
  dialog.OnInitDialog();
  const StrikingDialogShown s = dialog.Shown();
  EXPECT_EQ(s.nSet, 1);
  EXPECT_EQ(s.nBackUpDown, 7);
  EXPECT_EQ(s.strBackUnsteady, "70%");
}

// Built on a CBellsView, the dialog edits the view's own sets and flags. These start linked, so −2
// sets both offsets of record 5 to −10.
TEST(StrikingDialog, OnABellsViewItEditsTheViewsOwnSets) {
  CBellsView view;
  CStrikingDialog dialog(view);
  dialog.OnInitDialog();
  dialog.OnShowBell(5);
  dialog.OnHandSlider(-2);  // the view's sets start linked
  EXPECT_EQ(view.m_StrikingSetA[5].nHandOffset, -10);
  EXPECT_EQ(view.m_StrikingSetA[5].nBackOffset, -10);
  dialog.OnAllOff(true);
  EXPECT_TRUE(view.m_bAllOffA);
  dialog.OnSetChosen(1);
  EXPECT_FALSE(view.m_bUseSetA);
  dialog.OnSight(true);
  EXPECT_EQ(view.m_StrikingSetB[5].bSight, 1);
  EXPECT_EQ(view.m_StrikingSetA[5].bSight, 0);
}

}  // namespace
