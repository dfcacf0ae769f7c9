/*
 * Tests the striking record's files: the .csv and Lowndes texts, the .stk format written, parsed
 * and committed back, the refusal of damaged or unopenable files, saving by file extension, the
 * striking folder, the time stamp, and saving a Lowndes file at once. SmallTouch gives the
 * six-blow record that most tests write out, and OldFile builds older .stk versions value by
 * value. Reading goes either through ParseStkFile into StkContents and then CommitStk into a
 * record, or through RestoreStrikingFile, which prompts on refusal and leaves the record as it
 * was. RecordingPrompts catches prompts, and TempFolder and TempHome keep files and HOME inside a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "free_ringing.h"
#include "platform/recording_canvas.h"
#include "striking/striking_review_draw.h"
#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "platform/user_prompts.h"
#include "striking/striking_files.h"

namespace fs = std::filesystem;

namespace {

// A small touch on bells 3 to 5, by hand: a handstroke row 345 and a backstroke row 435, with
// two measured errors.
std::unique_ptr<CStrikingStats> SmallTouch() {
  // Bell indices 2 to 4 are bells 3 to 5. The third argument marks a row's first blow, so the
  // backstroke row starts at blow 3. Bell 4's handstroke at 1250 is 50 ms late in a 200 ms
  // interval, which is +25%; its backstroke at 1500 is 20 ms early, which is -10%.
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(5, true);
  stats->SetInterval(200);
  stats->AddBlow(2, 1, true, 0.0f, 0, 1000);
  stats->AddBlow(3, 1, false, 1.25f, 1, 1250);
  stats->AddBlow(4, 1, false, 2.0f, 2, 1400);
  stats->AddBlow(3, 0, true, -0.5f, 0, 1500);
  stats->AddBlow(2, 0, false, 1.0f, 1, 1800);
  stats->AddBlow(4, 0, false, 12.0f, 2, 2000);
  stats->SetError(3, 1, 50, 1250);  // 25%
  stats->SetError(3, 0, -20, 1500);  // -10%
  return stats;
}

// Bells 1 to 3 get line indices 0 to 2 and the rest get -1. Bell b's colour is b times 0x010203,
// so bell 2's colour is 66051.
StrikingLineStyles Styles() {
  StrikingLineStyles styles;
  for (int b = 0; b < 24; ++b) {
    styles.index[b] = b < 3 ? b : -1;
    styles.colour[b] = 0x00010203u * static_cast<uint32_t>(b);
  }
  return styles;
}

std::vector<std::string> Lines(const std::string& text) { return SplitTextLines(text); }

class TempFolder {
 public:
  // The folder is named by process id and a counter, so each object in a process has its own. A
  // folder left over under that name is cleared first, and the folder and its contents are removed
  // with the object.
  TempFolder() {
    m_path = fs::temp_directory_path() / ("vesk_striking_" + std::to_string(::getpid()) + "_" +
                                          std::to_string(s_count++));
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~TempFolder() { fs::remove_all(m_path); }
  std::string Path(const std::string& name) const { return (m_path / name).string(); }
  std::string Root() const { return m_path.string(); }

 private:
  fs::path m_path;
  static inline int s_count = 0;
};

// Points HOME and the XDG config at a temporary home for the striking folder.
class TempHome {
 public:
  // The old values are kept before they are overridden, so the destructor can put back what was
  // set and unset what was not.
  TempHome() {
    Save("HOME", m_home);
    Save("XDG_CONFIG_HOME", m_config);
    setenv("HOME", m_folder.Root().c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_folder.Path("config").c_str(), 1);
  }
  ~TempHome() {
    Restore("HOME", m_home);
    Restore("XDG_CONFIG_HOME", m_config);
  }
  std::string Path(const std::string& name) const { return m_folder.Path(name); }

 private:
  static void Save(const char* name, std::optional<std::string>& value) {
    if (const char* v = std::getenv(name)) value = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Built before the constructor body, so the folder exists when HOME points at it; destroyed
  // after the destructor body has restored the environment.
  TempFolder m_folder;
  std::optional<std::string> m_home, m_config;
};

// Opened in binary mode so no line ending is changed; used to plant files the code must read or
// must not overwrite.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// --- .csv and Lowndes bytes

TEST(StrikingCsv, BellNumbersAndMillisecondsBetweenBlows) {
  // One line per blow: the bell number, then the ms since the previous blow, 0 for the first; 1250
  // - 1000 = 250, 1400 - 1250 = 150. Init with true empties the blows, so the text is then empty.
  auto stats = SmallTouch();
  EXPECT_EQ(CsvFileText(*stats), "3,0\r\n4,250\r\n5,150\r\n4,100\r\n3,300\r\n5,200\r\n");
  stats->Init(5, true);
  EXPECT_EQ(CsvFileText(*stats), "");
}

// Each time is ms since the first blow in four hex digits, for example 2000 - 1000 = 1000 =
// 0x03e8. H or B gives the blow's stroke.
TEST(StrikingLowndes, HeaderThenStrokeBellAndTimeFromTheFirstBlow) {
  auto stats = SmallTouch();
  // Bells 3 to 5 rang alone: they are written as 1 to 3.
  EXPECT_EQ(LowndesFileText(*stats, "20261214093005"),
            "#. Lowndes: Version 2\r\n"
            "#. Creator: Vesk\r\n"
            "#. Recording Date: 20261214093005\r\n"
            "H 1 0X0000\r\n"
            "H 2 0X00fa\r\n"
            "H 3 0X0190\r\n"
            "B 2 0X01f4\r\n"
            "B 1 0X0320\r\n"
            "B 3 0X03e8\r\n");
}

// WriteLowndes writes only the blow lines. Bell index 9 becomes the letter O, and indices 10 and
// 11 become upper-case E and T. Times are kept to 16 bits, so 65535 ms shows as 0xffff and 65536 +
// 0x1234 ms as 0x1234.
TEST(StrikingLowndes, TenthBellIsOLettersUpperCaseAndTimesWrapAt16Bits) {
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(12, true);
  stats->AddBlow(0, 1, true, 0.0f, -1, 100);
  stats->AddBlow(9, 1, false, 9.0f, -1, 65535 + 100);
  stats->AddBlow(10, 0, true, 10.0f, -1, 65536 + 100);
  stats->AddBlow(11, 0, false, 11.0f, -1, 65536 + 0x1234 + 100);
  std::string body;
  stats->WriteLowndes(body);
  EXPECT_EQ(body, "H 1 0X0000\r\nH O 0Xffff\r\nB E 0X0000\r\nB T 0X1234\r\n");
}

// MarkLowndesWritten moves m_nLastLowndesBlow to the last blow, index 5, and sets m_nLowestBell to
// 24, which means none. The next text holds only later blows, renumbered from the lowest of them
// and timed from the first of them: 2700 - 2500 = 200 = 0x00c8.
TEST(StrikingLowndes, EachFileHoldsTheBlowsSinceTheLastOne) {
  auto stats = SmallTouch();
  std::string first;
  stats->WriteLowndes(first);
  stats->MarkLowndesWritten();
  EXPECT_EQ(stats->m_nLastLowndesBlow, 5);
  EXPECT_EQ(stats->m_nLowestBell, 24);
  std::string none;
  stats->WriteLowndes(none);
  EXPECT_EQ(none, "");
  stats->AddBlow(5, 1, true, 0.0f, 0, 2500);
  stats->AddBlow(6, 1, false, 1.0f, 1, 2700);
  std::string second;
  stats->WriteLowndes(second);
  EXPECT_EQ(second, "H 1 0X0000\r\nH 2 0X00c8\r\n");  // bells 6 and 7, the lowest since
}

// Init with false keeps the six blows but resets m_nLowestBell, yet bell index 2 is still written
// as 1, so the renumbering follows the blows written.
TEST(StrikingLowndes, StatisticsResetWithTheBlowsKeptStillRenumberFromTheBlows) {
  auto stats = SmallTouch();
  stats->Init(5, false);  // the lowest bell added is "none" (24) until the next blow
  std::string body;
  stats->WriteLowndes(body);
  EXPECT_EQ(body.substr(0, 12), "H 1 0X0000\r\n");
  EXPECT_EQ(Lines(body).size(), 6u);
}

// --- .stk

TEST(StkFile, LayoutOfAWrittenFile) {
  // Version 1014 writes one value per line in this order: the version, the slot count, an index
  // and colour per bell, seven values per slot, four counts, a start per row, seven values per
  // blow, a hand and back count per bin per bell, and the largest bin count.
  auto stats = SmallTouch();
  const std::vector<std::string> lines = Lines(StkFileText(*stats, Styles()));
  // For SmallTouch this is 50 + 168 + 4 + 2 + 42 + 432 + 1 = 699 lines.
  const std::size_t header = 2 + 48, slots = 24 * 7, counts = 4, rows = 2, blows = 6 * 7,
                    hist = 2 * 9 * 24;
  ASSERT_EQ(lines.size(), header + slots + counts + rows + blows + hist + 1);
  EXPECT_EQ(lines[0], "1014");
  EXPECT_EQ(lines[1], "24");
  EXPECT_EQ(lines[2], "0");           // bell 1's line index
  EXPECT_EQ(lines[5], "66051");       // bell 2's colour, 0x010203
  EXPECT_EQ(lines[2 + 2 * 23], "-1");
  // Bell 4's slot: absolute sums, signed sums, counts, points.
  const std::size_t bell4 = header + 3 * 7;
  // Bell 4 has hand and back absolute sums of 25 and 10, signed sums of 25 and -10, one blow each,
  // and 18 points: 8 for the 50 ms error plus 10 for the 20 ms one.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + bell4, lines.begin() + bell4 + 7),
            (std::vector<std::string>{"25", "10", "25", "-10", "1", "1", "18"}));
  std::size_t at = header + slots;
  // The counts are 2 rows, 6 blows, 5 bells and a 200 ms interval. The first row start, blow 0,
  // carries the handstroke flag, 1073741824, and the backstroke row starts at blow 3 with no flag.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + at, lines.begin() + at + counts + rows),
            (std::vector<std::string>{"2", "6", "5", "200", "1073741824", "3"}));
  at += counts + rows;
  // Each blow is written as bell character, fractional place, time, place number, error in percent
  // (-9999 when unmeasured), stroke and type; the second blow is bell 4's measured handstroke,
  // hence 25.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + at, lines.begin() + at + 14),
            (std::vector<std::string>{"3", "0", "1000", "0", "-9999", "1", "7",  //
                                      "4", "1.25", "1250", "1", "25", "1", "7"}));
  // Whole places are written without a decimal point, as 0 and 12.
  EXPECT_EQ(lines[at + 3 * 7 + 1], "-0.5");
  EXPECT_EQ(lines[at + 5 * 7 + 1], "12");
  at += blows;
  // Bell 4's bins: the handstroke +25% in bin 6, the backstroke -10% in bin 3.
  EXPECT_EQ(lines[at + 3 * 18 + 2 * 6], "1");
  // Bin lines alternate hand and back, 18 per bell, so bell index 3 starts at 3 * 18 and its back
  // bin 3 is at 2 * 3 + 1 within that.
  EXPECT_EQ(lines[at + 3 * 18 + 2 * 3 + 1], "1");
  EXPECT_EQ(lines.back(), "1");
  // Every line ends CR LF, the last too.
  const std::string text = StkFileText(*stats, Styles());
  EXPECT_EQ(text.substr(text.size() - 3), "1\r\n");
}

// Compares everything a .stk file carries: the counts, the row starts, every blow field, and each
// bell's sums, counts, points and bins. The ASSERTs on the counts stop the loops before they index
// past either record.
void ExpectSameRecord(const CStrikingStats& a, const CStrikingStats& b) {
  ASSERT_EQ(a.m_nBlows, b.m_nBlows);
  ASSERT_EQ(a.m_nRows, b.m_nRows);
  EXPECT_EQ(a.m_nBells, b.m_nBells);
  EXPECT_EQ(a.m_nInterval, b.m_nInterval);
  for (int r = 0; r < a.m_nRows; ++r) EXPECT_EQ(a.m_RowStart[r], b.m_RowStart[r]);
  for (int i = 0; i < a.m_nBlows; ++i) {
    const CStrikingData &x = a.m_Blows[i], &y = b.m_Blows[i];
    EXPECT_EQ(x.bell, y.bell);
    EXPECT_FLOAT_EQ(x.fplace, y.fplace);
    EXPECT_EQ(x.iplace, y.iplace);
    EXPECT_EQ(x.error, y.error);
    EXPECT_EQ(x.stroke, y.stroke);
    EXPECT_EQ(x.type, y.type);
    EXPECT_EQ(x.time, y.time);
  }
  for (int bell = 0; bell < 24; ++bell) {
    EXPECT_EQ(a.m_HandErrSum[bell], b.m_HandErrSum[bell]);
    EXPECT_EQ(a.m_HandAbsErrSum[bell], b.m_HandAbsErrSum[bell]);
    EXPECT_EQ(a.m_HandCount[bell], b.m_HandCount[bell]);
    EXPECT_EQ(a.m_BackErrSum[bell], b.m_BackErrSum[bell]);
    EXPECT_EQ(a.m_BackAbsErrSum[bell], b.m_BackAbsErrSum[bell]);
    EXPECT_EQ(a.m_BackCount[bell], b.m_BackCount[bell]);
    EXPECT_EQ(a.m_Points[bell], b.m_Points[bell]);
    for (int bin = 0; bin < STRIKE_HIST_BINS; ++bin) {
      EXPECT_EQ(a.m_HandHist[bell][bin], b.m_HandHist[bell][bin]);
      EXPECT_EQ(a.m_BackHist[bell][bin], b.m_BackHist[bell][bin]);
    }
  }
  EXPECT_EQ(a.m_nHistMax, b.m_nHistMax);
}

TEST(StkFile, WrittenAndReadBackIsTheSameRecord) {
  TempFolder folder;
  RecordingPrompts prompts;
  auto stats = SmallTouch();
  const std::string path = folder.Path("touch.stk");
  // A .stk save sets m_bSaved even though SmallTouch's measured errors had cleared it.
  ASSERT_TRUE(SaveStrikingFile(*stats, path, "20260101000000", Styles()));
  EXPECT_TRUE(stats->m_bSaved);

  auto read = std::make_unique<CStrikingStats>();
  // Set beforehand so the test can show that reading resets it to -1.
  read->m_nLastLowndesBlow = 3;
  StrikingLineStyles styles{};
  ASSERT_TRUE(RestoreStrikingFile(*read, path, &styles));
  ExpectSameRecord(*stats, *read);
  // A record read from a file is not live, counts as saved, and finds m_nLowestBell from its
  // blows, index 2. The styles come back as written.
  EXPECT_FALSE(read->m_bLive);
  EXPECT_TRUE(read->m_bSaved);
  EXPECT_EQ(read->m_nLastLowndesBlow, -1);
  EXPECT_EQ(read->m_nLowestBell, 2);
  EXPECT_EQ(styles.index[1], 1);
  EXPECT_EQ(styles.colour[23], Styles().colour[23]);
  EXPECT_TRUE(prompts.Texts().empty());
  // And it writes the same bytes again.
  EXPECT_EQ(StkFileText(*read, styles), StkFileText(*stats, Styles()));
}

// MAX_STRIKING_BLOWS blows on twelve bells, with fractions of 0 to 0.5 in eighths and one error
// measured near the end. The fullest record parses and commits back unchanged, with nullptr given
// for the styles.
TEST(StkFile, AFullRecordRoundTrips) {
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(12, true);
  stats->SetInterval(180);
  for (int i = 0; i < MAX_STRIKING_BLOWS; ++i) {
    const int place = i % 12;
    stats->AddBlow(place, (i / 12) % 2, place == 0, static_cast<float>(place) + 0.125f * (i % 5),
                   place, 1000 + 180u * static_cast<uint32_t>(i));
  }
  stats->SetError(4, 1, 33, 1000 + 180u * (MAX_STRIKING_BLOWS - 8));
  StkContents contents;
  ASSERT_TRUE(ParseStkFile(StkFileText(*stats, Styles()), contents));
  auto read = std::make_unique<CStrikingStats>();
  CommitStk(*read, contents, nullptr);
  ExpectSameRecord(*stats, *read);
}

// Builds old-version files value by value.
struct OldFile {
  std::vector<std::string> values;
  void Add(long long v) { values.push_back(std::to_string(v)); }
  void Add(const std::string& v) { values.push_back(v); }
  // Each value goes on its own line ending in CR LF, as in a written file.
  std::string Text() const {
    std::string text;
    for (const auto& v : values) text += v + "\r\n";
    return text;
  }
};

// Slots of six values; slot s has counts s and s+1. Slots 22 and 23 have no handstroke errors,
// so a file that holds them has a 0 where a 22-slot file has its row count.
void AddSlots(OldFile& f, int from, int to) {
  // Old slots hold six values and no points: hand and back absolute sums, hand and back signed
  // sums, then hand and back counts.
  for (int s = from; s < to; ++s) {
    for (long long v : {s < 22 ? 10LL * s : 0LL, 5LL, 3LL, -2LL, 1LL * s, s + 1LL}) f.Add(v);
  }
}

// Two rows of two blows: handstroke "12", backstroke "21".
void AddRowsAndBlows(OldFile& f, int handFlag) {
  // The counts are 2 rows, 4 blows, 2 bells and a 150 ms interval, then the row starts: 0 with the
  // given handstroke flag, and 2. Old blows hold three values each: bell character, place and
  // time.
  for (long long v : {2LL, 4LL, 2LL, 150LL, 0LL + handFlag, 2LL}) f.Add(v);
  const char* blows[][3] = {{"1", "0", "100"}, {"2", "1", "250"}, {"2", "0.1", "400"},
                            {"1", "1", "550"}};
  for (auto& b : blows)
    for (auto* v : b) f.Add(std::string(v));
  f.Add(7);  // the largest histogram count
}

// Version 1013 has the slot-count line and 24 slots; 1012 has no such line and either 22 or 24
// slots; 1011 has 22 slots and marks a handstroke row with 0x4000, which is read as
// ROW_HANDSTROKE.
TEST(StkFile, OlderVersionsAreRead) {
  struct Case {
    const char* name;
    int version;
    int slotsWritten;
  };
  for (const Case c : {Case{"1013", 1013, 24}, Case{"1012 with 22 slots", 1012, 22},
                       Case{"1012 with 24 slots", 1012, 24}, Case{"1011", 1011, 22}}) {
    SCOPED_TRACE(c.name);
    OldFile f;
    f.Add(c.version);
    if (c.version >= 1013) f.Add(24);
    AddSlots(f, 0, c.slotsWritten);
    AddRowsAndBlows(f, c.version == 1011 ? 0x4000 : ROW_HANDSTROKE);
    StkContents contents;
    ASSERT_TRUE(ParseStkFile(f.Text(), contents));
    auto stats = std::make_unique<CStrikingStats>();
    CommitStk(*stats, contents, nullptr);
    EXPECT_EQ(stats->m_nRows, 2);
    EXPECT_EQ(stats->m_nBlows, 4);
    EXPECT_EQ(stats->m_RowStart[0], ROW_HANDSTROKE);
    EXPECT_EQ(stats->m_RowStart[1], 2);
    EXPECT_EQ(stats->m_nInterval, 150);
    EXPECT_EQ(stats->m_nHistMax, 7);
    EXPECT_EQ(stats->m_HandCount[21], 21);
    EXPECT_EQ(stats->m_Points[21], -1);  // read, but such files kept no points
    // Slots missing from the file stay 0, points included, while slots read from an old file get
    // -1 points.
    EXPECT_EQ(stats->m_HandCount[23], c.slotsWritten == 24 ? 23 : 0);
    EXPECT_EQ(stats->m_Points[23], c.slotsWritten == 24 ? -1 : 0);
    // The blows: no place, error 0, the stroke of their row, each counted in the centre bin.
    EXPECT_EQ(stats->m_Blows[2].bell, '2');
    EXPECT_FLOAT_EQ(stats->m_Blows[2].fplace, 0.1f);
    EXPECT_EQ(stats->m_Blows[2].iplace, -1);
    EXPECT_EQ(stats->m_Blows[2].error, 0);
    EXPECT_EQ(stats->m_Blows[1].stroke, 1);
    EXPECT_EQ(stats->m_Blows[2].stroke, 0);
    // Each blow counts once in bin 4 of its stroke, for example bell 1's hand blow and both of
    // bell 2's blows.
    EXPECT_EQ(stats->m_HandHist[0][4], 1);
    EXPECT_EQ(stats->m_BackHist[1][4], 1);
    EXPECT_EQ(stats->m_HandHist[1][4], 1);
  }
}

TEST(StkFile, AnOldFilesBlowOfNoBellIsShownButNotCounted) {
  // Two rows on bells 2 and 3 ("23" at handstroke, "?3" at backstroke), the "?" no bell.
  OldFile f;
  f.Add(1012);
  AddSlots(f, 0, 22);
  for (long long v : {2LL, 4LL, 3LL, 150LL, 0LL + ROW_HANDSTROKE, 2LL}) f.Add(v);
  for (const char* v : {"2", "0", "100", "3", "1", "250", "?", "0", "400", "3", "1", "550"})
    f.Add(std::string(v));
  f.Add(2);
  StkContents contents;
  ASSERT_TRUE(ParseStkFile(f.Text(), contents));
  auto stats = std::make_unique<CStrikingStats>();
  CommitStk(*stats, contents, nullptr);
  ASSERT_EQ(stats->m_nBlows, 4);
  EXPECT_EQ(stats->m_Blows[2].bell, '?');
  // The lowest bell found is index 1, bell 2; the '?' blow is not taken as a bell.
  EXPECT_EQ(stats->m_nLowestBell, 1);
  int counted = 0;
  for (int b = 0; b < 24; ++b)
    for (int bin = 0; bin < STRIKE_HIST_BINS; ++bin) counted += stats->m_HandHist[b][bin] + stats->m_BackHist[b][bin];
  // Of the four blows, only the '?' blow fills no bin.
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(stats->m_HandHist[2][4], 1);
  EXPECT_EQ(stats->m_BackHist[2][4], 1);
  // Saved again it opens again as it was; in a current file only such a blow, without a place,
  // may be of no bell (the damaged files below have one with a place).
  StkContents again;
  ASSERT_TRUE(ParseStkFile(StkFileText(*stats, Styles()), again));
  auto reread = std::make_unique<CStrikingStats>();
  CommitStk(*reread, again, nullptr);
  ExpectSameRecord(*stats, *reread);
  // Lowndes names the lowest bell rung "1", whatever else the file holds.
  std::string lowndes;
  stats->WriteLowndes(lowndes);
  // Bell 2 becomes 1 and bell 3 becomes 2, '?' stays as it is, and the times run 0, 150, 300 and
  // 450 ms.
  EXPECT_EQ(Lines(lowndes), (std::vector<std::string>{"H 1 0X0000", "H 2 0X0096", "B ? 0X012c",
                                                      "B 2 0X01c2"}));

  // The review shows it where it fell, in black.
  RecordingCanvas dc(10, 16);
  StrikingReviewPaint paint;
  paint.pStats = stats.get();
  paint.nClientWidth = 500;
  paint.nClientHeight = 400;
  struct NoFonts : IStrikingReviewFonts {
    void UseSmallFont(bool) override {}
  } fonts;
  // The drawing goes to a canvas that records its calls, and the test then looks for the '?' among
  // the text calls.
  CStrikingReviewDrawing(paint, dc, fonts).DrawLine(36, 2);
  const auto texts = dc.Of(CanvasCall::Text);
  const auto shown = std::find_if(texts.begin(), texts.end(), [](const CanvasCall& c) { return c.text == "?"; });
  ASSERT_NE(shown, texts.end());
  EXPECT_EQ(shown->colour, kColourBlack);
}

// Here the value after slot 21 is a row count of 0, the same value a 24-slot file has at slot 22's
// first place. Reading still takes 22 slots, as the bell count of 6 and the empty slot 22 show.
TEST(StkFile, A22SlotFileWithNoRowsIsNotMistakenFor24Slots) {
  OldFile f;
  f.Add(1012);
  AddSlots(f, 0, 22);
  for (long long v : {0LL, 0LL, 6LL, 200LL, 0LL}) f.Add(v);  // no rows, no blows
  StkContents contents;
  ASSERT_TRUE(ParseStkFile(f.Text(), contents));
  EXPECT_EQ(contents.nRows, 0);
  EXPECT_EQ(contents.nBells, 6);
  EXPECT_EQ(contents.handCount[22], 0);
}

// --- damaged files

struct Damage {
  const char* name;
  int line;          // counted from the end when negative
  const char* text;  // what the line becomes
};

// Lines of SmallTouch's file: header 50, slots 168, counts at 218..221, rows 222..223,
// blows from 224 (seven lines each), histograms from 266, the largest count last.
const Damage kDamage[] = {
    {"version too old", 0, "1010"},
    {"version too new", 0, "1015"},
    {"version not a number", 0, "x"},
    {"more slots than bells", 1, "25"},
    {"negative slots", 1, "-1"},
    {"line index past the bells", 2, "24"},
    {"line index below none", 2, "-2"},
    {"negative colour", 3, "-1"},
    {"colour too large", 3, "4294967296"},
    {"negative count", 50 + 4, "-1"},
    {"negative absolute sum", 50, "-3"},
    {"points below -1", 50 + 6, "-2"},
    {"sum beyond 32 bits", 50 + 2, "99999999999"},
    {"too many rows", 218, "60001"},
    {"negative rows", 218, "-1"},
    {"too many blows", 219, "350001"},
    {"no bells", 220, "0"},
    {"too many bells", 220, "25"},
    {"row start past the blows", 223, "6"},
    {"row start before the last", 223, "0"},
    {"row start negative", 222, "-1"},
    {"row start with other flags", 223, "536870915"},
    {"bell not a bell", 224, "x"},
    {"bell of two characters", 224, "12"},
    {"place not a number", 225, "nan"},
    {"place infinite", 225, "inf"},
    {"place far beyond any row", 225, "1e7"},
    {"time negative", 226, "-1"},
    {"time beyond 32 bits", 226, "4294967296"},
    {"place number past the bells", 227, "24"},
    {"place number below none", 227, "-2"},
    {"stroke 2", 229, "2"},
    {"blow type past the list", 230, "8"},
    {"blow type negative", 230, "-1"},
    {"negative histogram count", 266, "-1"},
    {"negative largest count", -1, "-1"},
    {"number with junk", 219, "6x"},
    {"junk after the end", -1, "1 x"},
    {"empty", 0, ""},
};

// Each case changes one line of SmallTouch's file. RestoreStrikingFile must refuse the file,
// prompt once with its path, never call the callback, and leave the record, its flags and the
// styles as they were.
TEST(StkFile, DamagedFilesAreRefusedAndTheRecordIsUnchanged) {
  TempFolder folder;
  const std::vector<std::string> good = Lines(StkFileText(*SmallTouch(), Styles()));
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.name);
    std::vector<std::string> lines = good;
    // A negative line counts from the end, so -1 is the largest bin count.
    lines[d.line >= 0 ? d.line : lines.size() + d.line] = d.text;
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    // The empty case becomes an empty file, not one blank line.
    if (std::string(d.name) == "empty") text.clear();
    const std::string path = folder.Path("damaged.stk");
    WriteBytes(path, text);

    RecordingPrompts prompts;
    auto stats = SmallTouch();
    StrikingLineStyles styles = Styles();
    bool called = false;
    EXPECT_FALSE(RestoreStrikingFile(*stats, path, &styles, [&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Sorry, " + path + " is not a valid striking file."});
    ExpectSameRecord(*stats, *SmallTouch());
    EXPECT_TRUE(stats->m_bLive);
    // SmallTouch's measured errors cleared m_bSaved, so false here shows the flag was not touched;
    // index 5 is -1 in Styles().
    EXPECT_FALSE(stats->m_bSaved);
    EXPECT_EQ(styles.index[5], -1);
  }
}

TEST(StkFile, EveryTruncationIsRefused) {
  const std::string text = StkFileText(*SmallTouch(), Styles());
  // Any cut before the last value leaves values missing; a cut inside the last value could
  // only shorten that number.
  const std::size_t lastLine = text.rfind("\r\n", text.size() - 3) + 2;
  // Every shorter prefix, the empty one included, must fail.
  for (std::size_t cut = 0; cut < lastLine; ++cut) {
    StkContents contents;
    EXPECT_FALSE(ParseStkFile(std::string_view(text).substr(0, cut), contents)) << cut;
  }
  StkContents contents;
  EXPECT_TRUE(ParseStkFile(text, contents));
}

TEST(StkFile, OnlyRegularFilesAreOpened) {
  TempFolder folder;
  RecordingPrompts prompts;
  auto stats = SmallTouch();
  const std::string fifo = folder.Path("pipe.stk");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A folder, a FIFO and a missing file each give the same prompt and leave the record live.
  for (const std::string& path : {folder.Root(), fifo, folder.Path("missing.stk")}) {
    EXPECT_FALSE(RestoreStrikingFile(*stats, path, nullptr)) << path;
  }
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>(3, "Sorry, cannot open that file."));
  EXPECT_TRUE(stats->m_bLive);
}

// --- saving

TEST(StrikingSave, TheExtensionChoosesTheFormatExactly) {
  TempFolder folder;
  auto stats = SmallTouch();
  // Only a lower-case .csv ending writes CSV, and a CSV file leaves m_bSaved false.
  ASSERT_TRUE(SaveStrikingFile(*stats, folder.Path("touch.csv"), "20260101000000", Styles()));
  EXPECT_FALSE(stats->m_bSaved);  // a .csv file cannot be opened again
  EXPECT_EQ(*ReadFileBytes(folder.Path("touch.csv")), CsvFileText(*stats));

  // .CSV is not taken as CSV: the file is written as .stk, starts with the version line and sets
  // m_bSaved.
  ASSERT_TRUE(SaveStrikingFile(*stats, folder.Path("touch.CSV"), "20260101000000", Styles()));
  EXPECT_EQ(ReadFileBytes(folder.Path("touch.CSV"))->substr(0, 6), "1014\r\n");
  EXPECT_TRUE(stats->m_bSaved);

  stats->AddBlow(2, 1, true, 0.0f, 0, 2200);
  ASSERT_TRUE(SaveStrikingFile(*stats, folder.Path("touch.txt"), "20260101000000", Styles()));
  EXPECT_FALSE(stats->m_bSaved);
  // The .txt save writes Lowndes and marks it written: the new blow, index 6, becomes the mark,
  // and the lowest bell goes back to none, 24.
  EXPECT_EQ(stats->m_nLastLowndesBlow, 6);
  EXPECT_EQ(stats->m_nLowestBell, 24);
  EXPECT_EQ(ReadFileBytes(folder.Path("touch.txt"))->substr(0, 21), "#. Lowndes: Version 2");
}

TEST(StrikingSave, AFailedWriteIsReportedAndMovesNoMark) {
  TempFolder folder;
  const std::string path = folder.Path("touch.stk");
  WriteBytes(path, "old");
  for (const char* name : {"touch.stk", "touch.txt"}) {
    RecordingPrompts prompts;
    auto stats = SmallTouch();
    // A write fault is injected before each save. Both the .stk and the .txt save fail with the
    // open prompt and move neither the saved flag nor the Lowndes marks.
    InjectAtomicWriteFault(AtomicWriteFault::Write);
    EXPECT_FALSE(SaveStrikingFile(*stats, folder.Path(name), "20260101000000", Styles()));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Sorry, cannot open that file."});
    EXPECT_FALSE(stats->m_bSaved);
    EXPECT_EQ(stats->m_nLastLowndesBlow, -1);
    EXPECT_EQ(stats->m_nLowestBell, 2);
  }
  // The old file keeps its bytes and no .txt file appears.
  EXPECT_EQ(*ReadFileBytes(path), "old");
  EXPECT_FALSE(fs::exists(folder.Path("touch.txt")));
}

TEST(StrikingSave, TheLowndesTypeIsOfferedOnlyWithEnoughNewBlows) {
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(6, true);
  for (int i = 0; i < 60; ++i) {
    // The plain filter is offered for each count from 0 to 59 blows.
    EXPECT_EQ(StrikingSaveFilter(*stats), kStrikingSaveFilter) << i;
    stats->AddBlow(i % 6, 1, i % 6 == 0, 0.0f, -1, 1000 + 200u * i);
  }
  EXPECT_EQ(StrikingSaveFilter(*stats), kStrikingSaveFilterLowndes);
}

TEST(StrikingFolder, UnderTheDocumentsFolderMadeWhenMissing) {
  TempHome home;
  RecordingPrompts prompts;
  // The folder is Documents/Quillop/Striking under HOME. Making it twice succeeds both times
  // without a prompt.
  EXPECT_EQ(GetStrikingFolder(), home.Path("Documents/Quillop/Striking"));
  EXPECT_TRUE(MakeStrikingFolder(PromptIcon::Error));
  EXPECT_TRUE(fs::is_directory(home.Path("Documents/Quillop/Striking")));
  EXPECT_TRUE(MakeStrikingFolder(PromptIcon::Error));
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST(StrikingFolder, ThatCannotBeMadeIsReported) {
  TempHome home;
  RecordingPrompts prompts;
  fs::create_directories(home.Path("Documents"));
  // A plain file where a parent folder should be makes creation fail, with one prompt that names
  // the folder and uses the icon passed in.
  WriteBytes(home.Path("Documents/Quillop"), "a file in the way");
  EXPECT_FALSE(MakeStrikingFolder(PromptIcon::Warning));
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text,
            "Cannot create directory " + home.Path("Documents/Quillop/Striking"));
  EXPECT_EQ(prompts.Requests()[0].icon, PromptIcon::Warning);
}

TEST(StrikingStamp, FourteenDigitsOfTheLocalTime) {
  const char* old = std::getenv("TZ");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  // With TZ set to UTC, the stamp is year, month, day, hour, minute and second, four then two
  // digits each. The old TZ is then put back or unset, and tzset runs again so later tests see it.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(StrikingStamp(1796893445), "20261210090405");
  EXPECT_EQ(StrikingStamp(946684800), "20000101000000");
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(StrikingLowndesKey, WritesANamedFileWhenThereIsEnoughRinging) {
  TempHome home;
  RecordingPrompts prompts;
  auto owner = std::make_unique<TestStrikingOwner>(6);
  CSPStrikingBuffer buffer;
  buffer.Init(owner.get());
  CStrikingStats& stats = owner->m_stats;
  const std::time_t now = 1796893445;

  // With no blows nothing is written, and the prompt gives the 60 blows needed.
  EXPECT_FALSE(SaveLowndesNow(stats, &buffer, now));
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Not enough ringing to save striking (60 blows needed)."});

  FreeTiming timing;
  timing.interval = 200;
  // RingRows turns the 12 rows of six into 72 timed blows, 200 ms apart, which go to the record
  // through the buffer.
  for (const FreeBlow& b : RingRows(std::vector<std::string>(12, "123456"), timing))
    buffer.AddBlow(b.bell, b.time);
  prompts.Clear();
  ASSERT_TRUE(SaveLowndesNow(stats, &buffer, now));  // the held rows are handed on first
  const std::string stamp = StrikingStamp(now);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Striking file " + stamp + " saved"});
  const auto text = ReadFileBytes(home.Path("Documents/Quillop/Striking/" + stamp + ".txt"));
  ASSERT_TRUE(text);
  // Three header lines plus 72 blow lines, and the mark moves to the last blow, 71.
  EXPECT_EQ(Lines(*text).size(), 3u + 72u);
  EXPECT_EQ(stats.m_nLastLowndesBlow, 71);
}

TEST(StrikingLowndesKey, AFailedWriteIsReported) {
  TempHome home;
  RecordingPrompts prompts;
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(6, true);
  for (int i = 0; i < 70; ++i) stats->AddBlow(i % 6, 1, i % 6 == 0, 0.0f, -1, 1000 + 200u * i);
  // A fault at the rename step fails the save with its own prompt. With nullptr for the buffer the
  // save goes straight from the record, and the mark stays -1.
  InjectAtomicWriteFault(AtomicWriteFault::Rename);
  EXPECT_FALSE(SaveLowndesNow(*stats, nullptr, 1796893445));
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Sorry, cannot create striking file."});
  EXPECT_EQ(stats->m_nLastLowndesBlow, -1);
}

// --- Lowndes through the reconstructor

struct LowndesBlow {
  int bell;  // 0-based, as renumbered
  uint32_t time;
};

// Reads back a Lowndes text. Header lines starting '#.' are skipped, the bell is the third
// character, mapped from O and upper case back to BellIndex's characters, and the time is the hex
// after '0X' at column 6.
std::vector<LowndesBlow> ReadLowndesBlows(const std::string& text) {
  std::vector<LowndesBlow> blows;
  for (const std::string& line : Lines(text)) {
    if (line.rfind("#.", 0) == 0) continue;
    char bell = line.at(2);
    if (bell == 'O') bell = '0';
    if (bell >= 'A' && bell <= 'Z') bell = static_cast<char>(bell - 'A' + 'a');
    blows.push_back({BellIndex(bell), static_cast<uint32_t>(std::stoul(line.substr(6), nullptr, 16))});
  }
  return blows;
}

// Bells 3 to 8 are saved as Lowndes, which renumbers them 1 to 6. Read back into a six-bell buffer
// with times 5000 ms later, they must give the same rows, renumbered, and the same strokes.
TEST(StrikingLowndes, RoundTripThroughTheReconstructor) {
  // Bells 3 to 8 ring plain hunt on their own, with human timing, for under 65,536 ms.
  std::vector<std::string> rows = PlainHunt(6, 24);
  rows.push_back(Rounds(6));
  for (std::string& row : rows)
    for (char& c : row) c = g_BellChars[BellIndex(c) + 2];
  FreeTiming timing;
  timing.interval = 220;
  timing.jitterMs = 25;
  timing.seed = 11;
  const std::vector<FreeBlow> rung = RingRows(rows, timing);
  // Under 65,536 ms the 16-bit Lowndes times cannot wrap, so the gaps read back are the gaps rung.
  ASSERT_LT(rung.back().time - rung.front().time, 65536u);

  auto first = std::make_unique<TestStrikingOwner>(8);
  CSPStrikingBuffer buffer;
  buffer.Init(first.get());
  for (const FreeBlow& b : rung) buffer.AddBlow(b.bell, b.time);
  // Flushes at the largest time before writing, so the rows the buffer still holds reach the
  // record.
  buffer.Flush(0xFFFFFFFF);
  const std::string lowndes = LowndesFileText(first->m_stats, "20260101000000");

  auto second = std::make_unique<TestStrikingOwner>(6);
  CSPStrikingBuffer again;
  again.Init(second.get());
  for (const LowndesBlow& b : ReadLowndesBlows(lowndes)) again.AddBlow(b.bell, 5000 + b.time);
  again.Flush(0xFFFFFFFF);

  const std::vector<RecordedRow> before = RecordedRows(first->m_stats);
  const std::vector<RecordedRow> after = RecordedRows(second->m_stats);
  ASSERT_EQ(before.size(), rows.size());
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t r = 0; r < after.size(); ++r) {
    std::string renumbered = before[r].bells;
    // Moves each bell down two places, to the numbering the second record was fed.
    for (char& c : renumbered) c = g_BellChars[BellIndex(c) - 2];
    EXPECT_EQ(after[r].bells, renumbered) << "row " << r;
    EXPECT_EQ(after[r].stroke, before[r].stroke) << "row " << r;
  }
}

}  // namespace
