/*
 * Tests the tip-of-the-day dialog: reading a tips file's header and one tip's text, choosing the
 * tip to show from the stored "NextTipOfTheDay" value, and stepping to another tip. The fixture
 * writes the tips file into a temporary folder. Each opening builds a new CTipOfTheDay over the
 * fixture's shared profile and seeded random source, so both the stored value and the random
 * sequence carry over from one opening to the next. Negative stored values walk through the
 * first-use tips, and other values pick a tip directly.
 */
#include "shell/tip_of_the_day.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "platform/profile.h"
#include "platform/random15.h"

namespace {

// N tips "Tip k" with F of them for new users, ended by "[0]".
std::string TipsText(int n, int f) {
  // For example, TipsText(2, 1) gives "* 2 1 tips\n[1]\nTip 1\n[2]\nTip 2\n[0]\n".
  std::string text = "* " + std::to_string(n) + " " + std::to_string(f) + " tips\n";
  for (int k = 1; k <= n; ++k) text += "[" + std::to_string(k) + "]\nTip " + std::to_string(k) + "\n";
  return text + "[0]\n";
}

class TipOfTheDayTest : public ::testing::Test {
 protected:
  void WriteTips(const std::string& text) {
    std::ofstream(dir.File("Tips.txt"), std::ios::binary) << text;
  }
  // One opening of the dialog: the tip shown and the value stored after it.
  int Open(std::string* text = nullptr) {
    // Only the profile and the random source outlive this object, which is what lets consecutive
    // calls test the stored sequence.
    CTipOfTheDay tip(profile, random, dir.File("Tips.txt"));
    tip.OnInitDialog();
    if (text) *text = tip.m_strTip;
    return tip.m_nTip;
  }
  // The default 12345 is never written by the dialog here, so it shows that nothing was stored.
  int Stored() { return profile.GetProfileInt("Settings", "NextTipOfTheDay", 12345); }

  TempDir dir;
  CProfile profile{dir.File("vesk.ini")};
  CRandom15 random{7};
};

TEST_F(TipOfTheDayTest, NewUsersWalkTheFirstTipsThenRandomOnes) {
  WriteTips(TipsText(30, 10));
  // A fresh profile: tips 1 to 10, then tip 11 (stored 0), then tip 2 (stored 1).
  for (int start = 1; start <= 10; ++start) {
    EXPECT_EQ(Open(), start);
    // With F = 10 the stored value is the shown tip minus F, so tip 10 leaves 0.
    EXPECT_EQ(Stored(), start - 10);
  }
  std::string text;
  EXPECT_EQ(Open(&text), 11);
  EXPECT_EQ(text, "Tip 11");
  EXPECT_EQ(Stored(), 1);
  // From here the stored value is a random index from the seeded source.
  CRandom15 same{7};
  EXPECT_EQ(Open(), 2);
  const int r = Stored();
  // This maps a random value onto 0..29: 32767 gives 983009 / 32767 = 29, and 0 gives -1 / 32767 =
  // 0, since integer division truncates.
  EXPECT_EQ(r, (same.Next() * 30 - 1) / 32767);
  for (int start = 0; start < 50; ++start) {
    const int v = Stored();
    const int shown = Open();
    EXPECT_EQ(shown, v == 0 ? 11 : v + 1);  // 0 is read as the end of the first-use run
    EXPECT_GE(Stored(), 0);
    EXPECT_LT(Stored(), 30);
  }
}

TEST_F(TipOfTheDayTest, StoredValuesAndTheTipTheyShow) {
  struct Case {
    int n, f;
    int stored;  // -10 is the default
    int shown, next;
  };
  // For example, stored -1 with F = 5 shows tip 5 and stores 0. Stored 40 with N = 30 is held to
  // tip 30. Stored -2 with F = 10 would mean tip 8, but N = 3 holds it to 3.
  const Case cases[] = {
      {30, 10, -10, 1, -9},  {30, 0, -10, 1, 1},    // no first-use tips: straight to tip 1
      {30, 5, -10, 1, -4},   {30, 5, -50, 1, -4},   // further back than the run: it restarts
      {30, 5, -1, 5, 0},     {30, 5, 0, 6, 1},      // the run ends on F + 1
      {30, 10, 40, 30, -1},  {3, 10, -10, 1, -9},   // at most N (next -1: random, checked below)
      {3, 10, -2, 3, -1},
  };
  WriteTips(TipsText(30, 10));
  for (const Case& c : cases) {
    WriteTips(TipsText(c.n, c.f));
    profile.WriteProfileInt("Settings", "NextTipOfTheDay", c.stored);
    EXPECT_EQ(Open(), c.shown) << c.n << " " << c.f << " " << c.stored;
    // A negative next is an exact value only when the stored value was not positive; otherwise it
    // stands for a random pick, which is checked only for range.
    if (c.next >= 0 || c.stored <= 0) EXPECT_EQ(Stored(), c.next) << c.stored;
    else EXPECT_LT(Stored(), c.n);
  }
}

TEST_F(TipOfTheDayTest, AFileThatCannotBeReadShowsTheErrorAndStoresNothing) {
  std::string text;
  // No tips file has been written yet, so this first opening fails.
  EXPECT_EQ(Open(&text), 0);
  EXPECT_EQ(text, "Error: cannot open file of tips.");
  std::filesystem::create_directory(dir.File("Tips.txt"));  // a folder is not a file of tips
  EXPECT_EQ(Open(&text), 0);
  EXPECT_EQ(text, "Error: cannot open file of tips.");
  std::filesystem::remove(dir.File("Tips.txt"));
  WriteTips(std::string(kTipsFileMaxBytes + 1, 'x'));  // nor is something this large
  EXPECT_EQ(Open(&text), 0);
  EXPECT_EQ(text, "Error: cannot open file of tips.");
  // None of the three failed openings wrote to the profile.
  EXPECT_EQ(Stored(), 12345);
}

TEST(TipReadTest, TipTexts) {
  const std::string longLine(250, 'a');
  struct Case {
    const char* name;
    std::string body;  // after the first line
    int k;
    std::string expected;
  };
  const Case cases[] = {
      {"lines joined", "[1]\nRing\nwell\n[2]\nx\n", 1, "Ring\r\nwell"},
      {"at the end of the file", "[2]\nx\n[1]\nRing\nwell\n", 1, "Ring\r\nwell\r\n"},
      {"out of order, blanks", "[2]\nx\n[ 1] rest ignored\nRing\n[0]\n", 1, "Ring"},
      {"empty line inside", "[1]\nOne\n\nThree\n[0]\n", 1, "One\r\n\r\nThree"},
      {"long line cut", "[1]\n" + longLine + "\n[0]\n", 1, std::string(199, 'a')},
      {"CR LF file", "[1]\r\nRing\r\nwell\r\n[0]\r\n", 1, "Ring\r\nwell"},
      {"not found before [0]", "[1]\nx\n[0]\n[5]\ny\n", 5, "Error: tip 5 not found in file."},
      {"not found, no [0]", "[1]\nx\n", 5, "before"},
      {"empty tip", "[1]\n[2]\nx\n", 1, ""},
      {"tip line last", "[2]\nx\n[1]", 1, ""},
      {"[ without a number", "[\nnot a tip\n[x]\n[1]\nRing\n", 1, "Ring\r\n"},
      {"nothing", "", 1, "before"},
  };
  for (const Case& c : cases) {
    // ReadTipsHeader consumes this header line, so ReadTip starts scanning at the case's body.
    const std::string text = "* 9 0\n" + c.body;
    CTipStream stream(text);
    ReadTipsHeader(stream);
    CProfile profile;
    CRandom15 random;
    CTipOfTheDay tip(profile, random);
    std::string out = "before";
    // A tip that runs to the end of the file keeps its last CRLF. A search that reaches neither
    // the tip nor "[0]" leaves out unchanged.
    tip.ReadTip(stream, c.k, out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(TipReadTest, FirstLine) {
  struct Case {
    const char* line;
    int n, f;
  };
  const Case cases[] = {
      {"* 30 10 rest\n", 30, 10}, {"#\t7   3\n", 7, 3}, {" * 4 2\n", 4, 2}, {"* 5\n", 5, 0},
      {"*\n", 0, 0},              {"", 0, 0},          {"* -3 -1\n", 0, 0}, {"* 99999999999 1\n", 2147483647, 1},
  };
  for (const Case& c : cases) {
    CTipStream stream(c.line);
    const TipsHeader header = ReadTipsHeader(stream);
    EXPECT_EQ(header.nTips, c.n) << c.line;
    EXPECT_EQ(header.nFirst, c.f) << c.line;
  }
}

TEST_F(TipOfTheDayTest, NextTipIsNeverTheTipOnShow) {
  for (int n : {2, 3, 30}) {
    WriteTips(TipsText(n, 0));
    CTipOfTheDay tip(profile, random, dir.File("Tips.txt"));
    tip.OnInitDialog();
    // Indexed by tip number, so slot 0 stays unused.
    std::vector<int> seen(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < 300; ++i) {
      const int before = tip.m_nTip;
      tip.OnNextTip();
      ASSERT_NE(tip.m_nTip, before);
      ASSERT_GE(tip.m_nTip, 1);
      ASSERT_LE(tip.m_nTip, n);
      EXPECT_EQ(tip.m_strTip, "Tip " + std::to_string(tip.m_nTip));
      ++seen[static_cast<std::size_t>(tip.m_nTip)];
    }
    // In 300 steps, every tip must appear at least once.
    for (int k = 1; k <= n; ++k) EXPECT_GT(seen[static_cast<std::size_t>(k)], 0) << n << " " << k;
  }
}

TEST_F(TipOfTheDayTest, NextTipWithFewerThanTwoTipsShowsTheOneThereIs) {
  struct Case {
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      {TipsText(1, 1), "Tip 1"},
      {TipsText(0, 0), "Error: tip 1 not found in file."},
      {"* 0 0\n", ""},
  };
  for (const Case& c : cases) {
    WriteTips(c.file);
    CTipOfTheDay tip(profile, random, dir.File("Tips.txt"));
    tip.OnInitDialog();
    EXPECT_EQ(tip.m_strTip, c.shown);
    for (int i = 0; i < 3; ++i) {
      tip.OnNextTip();  // returns: there is no other tip to wait for
      EXPECT_EQ(tip.m_nTip, 1);
      EXPECT_EQ(tip.m_strTip, c.shown);
    }
  }
}

TEST_F(TipOfTheDayTest, NextTipWhenTheFileHasGoneKeepsTheText) {
  WriteTips(TipsText(5, 0));
  CTipOfTheDay tip(profile, random, dir.File("Tips.txt"));
  tip.OnInitDialog();
  const std::string shown = tip.m_strTip;
  std::filesystem::remove(dir.File("Tips.txt"));
  tip.OnNextTip();
  // The index still moves on, but the unreadable file leaves the old text in place.
  EXPECT_NE(tip.m_nTip, 1);
  EXPECT_EQ(tip.m_strTip, shown);
}

}  // namespace
