/*
 * Tests how COptions writes and reads its option file. They cover the exact line layout of version
 * 1027, a byte-for-byte round trip of every option, and how files of older versions, short or
 * damaged files and out-of-range values are read. DefaultFileLines spells out the default layout
 * line by line, and SetEveryOption moves each option to a distinct value so that a misplaced line
 * shows up. OldOptionFile cuts a saved 1027 file down to what an older version held, loads it
 * through one fixed path and keeps the result in `loaded`. Prompts are cleared before each load,
 * so the expectations see only that load's messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "options_fixture.h"
#include "platform/atomic_file.h"

namespace {

// Appends in order, so each call continues the layout at the next option-file line.
void Append(std::vector<std::string>& lines, std::initializer_list<std::string> more) {
  lines.insert(lines.end(), more);
}

// The file a fresh store writes, line by line from the layout of version 1027, with the
// ringer pictures of a set holding the folders Alan, beth and Carl.
std::vector<std::string> DefaultFileLines() {
  std::vector<std::string> f;
  Append(f, {"1027", "1", "1", "1", "1", "0", "1", "0", ".\\Bells\\tbell.bdf"});  // 1-9
  // Default tenor notes for 3 to 24 bells, one per line: 14 at 3 bells, down to 0 at 24.
  Append(f, {"14", "14", "13", "12", "12", "11", "10", "10", "9", "8", "8",       // 10-31
             "7", "6", "6", "5", "4", "4", "3", "2", "2", "1", "0"});
  Append(f, {"a;xypjfrug.12345678lkdwq><s", "0", "0", "1", "1"});  // 32-36
  // Default peal times in minutes, 140 plus 6 per bell above 3: 3 bells give 140, 8 give 170 and
  // 24 give 266.
  for (int n = 3; n <= 24; ++n) f.push_back(std::to_string(140 + 6 * (n - 3)));  // 37-58
  Append(f, {"Red white and blue sallies", "0", "2", "1", "5", "4", "1", "0", "1", "12",  // 59-68
             "0", "0", "1", "2", "0", "0", "1", "2"});                                     // 69-76
  // Sixteen external bells, each as port, signal and mapped bell: 0, 4, 0.
  for (int i = 0; i < 16; ++i) Append(f, {"0", "4", "0"});  // 77-124
  // Four external switches, each as port, signal and action, all zero.
  for (int i = 0; i < 4; ++i) Append(f, {"0", "0", "0"});   // 125-136
  for (int i = 0; i < 16; ++i) f.push_back("50");           // 137-152
  Append(f, {"20", "1", "0", "0", "0", "0",                 // 153-158
             "0", "0", "1", "14", "2212221",                // 159-163
             "-2", "1", "0", "0", "0", "0", "0",            // 164-170
             "1", "0", "0", "0", "50", "60", "1"});         // 171-177
  for (int i = 0; i < 16; ++i) f.push_back(std::vector<std::string>{"Alan", "beth", "Carl"}[i % 3]);
  f.push_back("0");  // 194
  return f;
}

// Changes every option away from its default, each to a value of its own.
void SetEveryOption(COptions& o) {
  o.SetApplyDelays(true);
  o.SetManualCallChanges(true);
  o.SetCallChangeMode(2);
  o.SetKeyUpDownAction(true);
  o.SetBellKeysWithStart(false);
  o.SetAnticlockwise(true);
  o.SetRingerLayout(1);
  o.SetWeightedBells(false);
  o.SetPrintStyle(3);
  o.SetPrintTrebleLine(false);
  o.SetDebounceTime(35);
  o.SetSoftwareBlend(false);
  o.SetMonoSound(true);
  o.SetLargeBlueLineFont(true);
  o.SetPrinterFontSize(9);
  o.SetPrintInColour(false);
  o.SetTraceBellCount(3);
  o.SetBellSoundFile("Bells\\Handbells.bdf");
  o.SetPictureSet("Plain bells");
  for (int i = 0; i < 16; ++i) o.SetRingerPicture(i, "Ringer " + std::to_string(i));
  o.SetScalePictures(true);
  for (int i = 0; i < 16; ++i) o.SetSensorDelay(i, 10 + i);
  o.SetTrebleDoubleClapper(41);
  o.SetTenorDoubleClapper(42);
  o.SetSensorsActiveHigh(false);
  // Key i becomes the i-th character of this map, ending with '!' for key 26, which the load tests
  // check.
  for (int i = 0; i < 27; ++i) o.SetKey(i, "zyxwvutsrqponmlkjihgfedcba!"[i]);
  o.SetBellPulseRatio(2, 3);
  o.SetSwitchPulseRatio(3, 4);
  // Switch i gets port i+1, signal i and action i+5, so switch 2 has action 7, the value that
  // pre-1021 files shift.
  for (int i = 0; i < 4; ++i) o.SetExtSwitch(i, i + 1, i, i + 5);
  // External bell i gets port i%8+1, signal i%5 and bell i+1; bell 15 reads back as {8, 0, 16}.
  for (int i = 0; i < 16; ++i) o.SetExtBell(i, i % 8 + 1, i % 5, i + 1);
  o.SetPromptMethodChanges(false);
  o.SetPromptGoRoundsStand(false);
  o.SetPromptCalls(false);
  o.SetReduceBellVolume(true);
  o.SetReduceProgramBells(true);
  o.SetMuffledHandstroke(true);
  o.SetMuffledBackstroke(true);
  for (int n = 3; n <= 24; ++n) {
    // Tenor notes run from 23 down to 2 and peal times from 203 to 224; none of these equals its
    // default.
    o.SetTenorNote(n, 23 - (n - 3));
    o.SetPealTime(n, 200 + n);
  }
  o.SetHandstrokeGap(0.5f);
  o.SetNonConducted(true);
  o.SetTenorBehindDoubles(false);
  for (int i = 0; i < 4; ++i) o.SetTraceBellColour(i, 6 - i);
  o.SetTrebleColour(3);
  o.SetAutoGoRows(6);
  o.SetAutoStartInSync(false);
  o.SetUseMidi(true);
  o.SetMidiDevice(2);
  o.SetMidiChannel(10);
  o.SetMidiPatch(99);
  o.SetScale("2122212");
}

class OptionFile : public OptionsFixture {};

TEST_F(OptionFile, FreshStoreWritesTheDefaultFile) {
  // Created out of name order, to show that the pictures are written sorted.
  MakeRingerFolders({"Carl", "beth", "Alan"});
  COptions options;
  // No tower.opf yet: the store says so, keeps its defaults and counts as changed.
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Sorry, cannot read optionfile " +
                                                      user.Path() + "/Options/tower.opf"});
  EXPECT_TRUE(options.GetOptionFile().empty());
  EXPECT_TRUE(options.IsModified());

  const std::string path = OptionsFile("tower.opf");
  ASSERT_TRUE(options.SaveAs(path));
  EXPECT_FALSE(options.IsModified());
  EXPECT_TRUE(options.GetOptionFile().empty());  // SaveAs alone does not adopt the path
  const auto expected = DefaultFileLines();
  // 194 lines: the full version 1027 layout.
  ASSERT_EQ(expected.size(), 194u);
  EXPECT_EQ(ReadLines(path), expected);
  std::string bytes = *ReadFileBytes(path);
  // Every one of the 194 lines, the last included, ends in a carriage return and a line feed.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 194);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 194);
}

TEST_F(OptionFile, EveryOptionSurvivesSaveAndLoad) {
  COptions first;
  SetEveryOption(first);
  const std::string path = OptionsFile("every.opf");
  ASSERT_TRUE(first.SaveAs(path));
  EXPECT_EQ(ReadLines(path)[35], "0.5");  // the handstroke gap, line 36

  // A second store, so nothing carries over in memory from the first.
  COptions second;
  // Constructing `second` prompted that the default tower.opf could not be read; clearing leaves
  // only the prompts of Load.
  prompts.Clear();
  ASSERT_TRUE(second.Load(path));
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_FALSE(second.IsModified());
  // A successful Load adopts the file, unlike SaveAs.
  EXPECT_EQ(second.GetOptionFile(), path);
  EXPECT_EQ(second.GetHandstrokeGap(), 0.5f);
  EXPECT_EQ(second.GetKey(26), '!');
  EXPECT_EQ(second.GetExtBell(15), (ExtBellInput{8, 0, 16}));
  EXPECT_EQ(second.GetExtSwitch(3), (ExtSwitchInput{4, 3, 8}));
  EXPECT_EQ(second.GetPealTime(24), 224);
  EXPECT_EQ(second.GetRingerPicture(15), "Ringer 15");
  // Written again, the second store gives the same file byte for byte.
  const std::string again = OptionsFile("again.opf");
  ASSERT_TRUE(second.SaveAs(again));
  EXPECT_EQ(*ReadFileBytes(again), *ReadFileBytes(path));
}

TEST_F(OptionFile, LongStringsAndClearedKeysKeepTheLayout) {
  COptions options;
  // 300 characters: a string longer than any fixed width must come back whole.
  const std::string longPath(300, 'b');
  options.SetBellSoundFile(longPath);
  options.SetKey(5, '\0');  // a key left empty in the key map dialog
  // The debounce time lies after the key map, so reading it back as 33 shows that the cleared key
  // did not shift the lines.
  options.SetDebounceTime(33);
  const std::string path = OptionsFile("long.opf");
  ASSERT_TRUE(options.SaveAs(path));
  COptions other;
  ASSERT_TRUE(other.Load(path));
  EXPECT_EQ(other.GetBellSoundFile(), longPath);
  EXPECT_EQ(other.GetKey(5), '\0');
  // Key 26 was never set and keeps its default.
  EXPECT_EQ(other.GetKey(26), 's');
  EXPECT_EQ(other.GetDebounceTime(), 33);
}

TEST_F(OptionFile, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  COptions options;
  const std::string path = OptionsFile("tower.opf");
  // An existing file whose content must survive the failed save.
  WriteLines(path, {"old"});
  options.SetDebounceTime(99);
  prompts.Clear();
  // The injected fault fails the write step of the atomic save, so the old file is never replaced.
  InjectAtomicWriteFault(AtomicWriteFault::Write);
  EXPECT_FALSE(options.SaveAs(path));
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Sorry, cannot save options in file " + path});
  EXPECT_TRUE(options.IsModified());
  EXPECT_EQ(ReadLines(path), std::vector<std::string>{"old"});
}

// Fixtures for older versions: the 1027 lines of a store whose options all differ from the
// defaults, cut down to what the given version holds.
class OldOptionFile : public OptionsFixture {
 protected:
  // Builds the 1027 file of a store with every option changed through a real SaveAs, so these
  // files follow the writer's own layout.
  std::vector<std::string> Layout1027() {
    COptions options;
    SetEveryOption(options);
    const std::string path = OptionsFile("source.opf");
    EXPECT_TRUE(options.SaveAs(path));
    return ReadLines(path);
  }
  // Lines a..b (1-based, inclusive) of a 1027 layout.
  static std::vector<std::string> Lines(const std::vector<std::string>& all, int a, int b) {
    // Line a is all[a - 1]; the end iterator all.begin() + b stops just after line b.
    return std::vector<std::string>(all.begin() + a - 1, all.begin() + b);
  }
  // Builds what an older version would have written, starting from the 1027 lines. The requested
  // version number comes first, then each block that version held. A later block is added only
  // from the version that introduced it onward, so an older file lacks exactly those options.
  std::vector<std::string> FileOfVersion(int version) {
    const auto all = Layout1027();
    std::vector<std::string> f{std::to_string(version)};
    auto add = [&f](const std::vector<std::string>& more) { f.insert(f.end(), more.begin(), more.end()); };
    // Before 1020, files hold tenor notes and peal times for 3 to 22 bells only, two lines fewer
    // in each block.
    const bool full = version >= 1020;
    add(Lines(all, 2, full ? 31 : 29));
    std::string keys = all[31];
    // Before 1017 the map has 24 characters: keys 0-10, then keys 19-25, then six further
    // characters. Versions 1017 and 1018 keep the first 26; from 1019 on, all 27 are written.
    if (version < 1017) keys = keys.substr(0, 11) + keys.substr(19, 7) + "ZZZZZZ";
    else if (version < 1019) keys.resize(26);
    f.push_back(keys);
    add(Lines(all, 33, full ? 58 : 56));
    add(Lines(all, 59, 152));
    if (version >= 1012) add(Lines(all, 153, 153));
    if (version >= 1013) add(Lines(all, 154, 155));
    if (version >= 1014) add(Lines(all, 156, 156));
    if (version >= 1015) add(Lines(all, 157, 157));
    if (version >= 1016) add(Lines(all, 158, 158));
    if (version >= 1018) add(Lines(all, 159, 163));
    if (version >= 1021) add(Lines(all, 164, 170));
    if (version >= 1022) add(Lines(all, 171, 172));
    if (version >= 1023) add(Lines(all, 173, 174));
    if (version >= 1025) add(Lines(all, 175, 177));
    if (version >= 1026) add(Lines(all, 178, 193));
    if (version >= 1027) add(Lines(all, 194, 194));
    return f;
  }
  // Loads `lines` into a fresh store (all defaults but for a few markers set first).
  void LoadInto(COptions& options, const std::vector<std::string>& lines) {
    // Every load uses the same path, so the expected prompt texts can name it.
    const std::string path = OptionsFile("old.opf");
    WriteLines(path, lines);
    // Drops prompts from constructing the store, leaving only what Load reports.
    prompts.Clear();
    loaded = options.Load(path);
  }
  // Result of the last LoadInto, read by the tests after each call.
  bool loaded = false;
};

TEST_F(OldOptionFile, VersionsOutsideTheReadRangeAreRefusedAndChangeNothing) {
  // 1010 lies below and 1111 above the versions read; the rest of the file is a valid 1027 layout.
  for (int version : {1010, 1111}) {
    COptions options;
    // A marker: a refused load must leave it at 77.
    options.SetDebounceTime(77);
    auto lines = FileOfVersion(1027);
    lines[0] = std::to_string(version);
    LoadInto(options, lines);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{
                                   "Sorry, " + OptionsFile("old.opf") + " is not a valid options file."});
    EXPECT_EQ(options.GetDebounceTime(), 77);
    EXPECT_TRUE(options.GetOptionFile().empty());
    // Still modified, since the store never adopted a file.
    EXPECT_TRUE(options.IsModified());
  }
  COptions options;
  // An empty file and one whose first line is not a number are refused too.
  LoadInto(options, {});
  EXPECT_FALSE(loaded);  // an empty file has no version
  LoadInto(options, {"abc"});
  EXPECT_FALSE(loaded);
}

TEST_F(OldOptionFile, NewestReadableVersionIsReadAsTheWrittenOne) {
  auto lines = FileOfVersion(1027);
  // 1110 is accepted and read with the 1027 layout; the extra line after the last option is
  // ignored.
  lines[0] = "1110";
  lines.push_back("a line of a later version");
  COptions options;
  LoadInto(options, lines);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(options.GetMidiPatch(), 99);
  EXPECT_EQ(options.GetRingerPicture(15), "Ringer 15");
  EXPECT_FALSE(options.IsModified());
}

TEST_F(OldOptionFile, Version1019HasTwentyBellCountsAndDefaultsForLaterOptions) {
  const auto lines = FileOfVersion(1019);
  EXPECT_EQ(lines[29], "zyxwvutsrqponmlkjihgfedcba!");  // the keyboard map is line 30
  COptions options;
  // Markers for options a 1019 file lacks. The ones for 23 and 24 bells must survive; the others
  // must be replaced by fixed values.
  options.SetTenorNote(23, 5);
  options.SetPealTime(24, 300);
  options.SetAutoGoRows(8);
  options.SetRingerLayout(0);
  options.SetTrebleDoubleClapper(11);
  LoadInto(options, lines);
  ASSERT_TRUE(loaded);
  // The tenor note for 22 bells comes from the file: 23 - 19 = 4.
  EXPECT_EQ(options.GetTenorNote(22), 23 - 19);
  EXPECT_EQ(options.GetTenorNote(23), 5);  // not in the file: kept
  EXPECT_EQ(options.GetPealTime(22), 222);
  EXPECT_EQ(options.GetPealTime(24), 300);
  EXPECT_EQ(options.GetKey(26), '!');
  EXPECT_TRUE(options.GetUseMidi());
  EXPECT_EQ(options.GetScale(), "2122212");
  // Options that came later take the values older files meant.
  EXPECT_EQ(options.GetAutoGoRows(), -2);
  EXPECT_TRUE(options.GetAutoStartInSync());
  EXPECT_FALSE(options.GetMuffledHandstroke());
  EXPECT_TRUE(options.GetBellKeysWithStart());
  EXPECT_TRUE(options.GetScalePictures());  // three trace bells
  // A file without the ringer layout reads as layout 1, overriding the 0 set beforehand.
  EXPECT_EQ(options.GetRingerLayout(), 1);
  EXPECT_FALSE(options.GetLargeBlueLineFont());
  EXPECT_EQ(options.GetTrebleDoubleClapper(), 50);
  EXPECT_EQ(options.GetTenorDoubleClapper(), 60);
  EXPECT_TRUE(options.GetSensorsActiveHigh());
}

TEST_F(OldOptionFile, BeforeVersion1015LineThirtyThreeHoldsBothCallChangeSettings) {
  struct Case {
    std::string value;
    bool manual;
    int mode;
  };
  // Old files keep both settings on one line: 0 gives no manual call changes and mode 0, 1 gives
  // manual with mode 0, and 2 gives manual with mode 1.
  for (const Case& c : {Case{"0", false, 0}, Case{"1", true, 0}, Case{"2", true, 1}}) {
    auto lines = FileOfVersion(1014);
    lines[30] = c.value;  // line 33 of the layout, two up with 20 tenor notes
    COptions options;
    // Mode 2 is set first, so every case must overwrite it; from 1015 the mode has a line of its
    // own.
    options.SetCallChangeMode(2);
    LoadInto(options, lines);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(options.GetManualCallChanges(), c.manual) << c.value;
    EXPECT_EQ(options.GetCallChangeMode(), c.mode) << c.value;
  }
}

TEST_F(OldOptionFile, SwitchActionsFromSevenMoveUpBefore1021) {
  // In a 1020 file an action of 7 is read as 8, while 6 stays. Here the first switch's 1 becomes 7
  // and reads back as 8, and switch 2's own 7 reads as 8 too.
  auto lines = FileOfVersion(1020);
  lines[126] = "7";  // line 127: the action of the first switch
  COptions options;
  LoadInto(options, lines);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(options.GetExtSwitch(0).nAction, 8);
  EXPECT_EQ(options.GetExtSwitch(1).nAction, 6);  // below 7: unchanged
  EXPECT_EQ(options.GetExtSwitch(2).nAction, 8);  // 7 in the source store
}

TEST_F(OldOptionFile, Before1017TheKeyboardMapHasTwentyFourCharacters) {
  COptions options;
  // A 1016 file holds the 24-character map built by FileOfVersion.
  LoadInto(options, FileOfVersion(1016));
  ASSERT_TRUE(loaded);
  const std::string source = "zyxwvutsrqponmlkjihgfedcba!";
  // Keys 0-10 come from the first eleven characters and keys 19-25 from the next seven; the file's
  // last six characters are not applied.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(options.GetKey(i), source[i]) << i;
  for (int i = 11; i <= 18; ++i) EXPECT_EQ(options.GetKey(i), "12345678"[i - 11]) << i;  // kept
  for (int i = 19; i <= 25; ++i) EXPECT_EQ(options.GetKey(i), source[i]) << i;
  EXPECT_EQ(options.GetKey(26), 's');  // kept
  EXPECT_EQ(options.GetCallChangeMode(), 2);  // from its own line since 1015
}

TEST_F(OldOptionFile, Before1022ScalePicturesFollowTheNumberOfTraceBells) {
  // In a 1021 file the trace bell count decides scale pictures: true only for more than one trace
  // bell.
  for (int traceBells : {1, 2}) {
    auto lines = FileOfVersion(1021);
    lines[64] = std::to_string(traceBells);  // line 65
    COptions options;
    LoadInto(options, lines);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(options.GetScalePictures(), traceBells > 1);
  }
}

TEST_F(OldOptionFile, FileEndingAtTheRingerLayoutGivesALine) {
  // One line short of a full 1023 file. The load treats it as complete, with no prompt, and
  // expects layout 0 rather than the 1 set first.
  auto lines = FileOfVersion(1023);
  lines.pop_back();  // the ringer layout
  COptions options;
  options.SetRingerLayout(1);
  LoadInto(options, lines);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(prompts.Texts().empty());  // such files were written without the line
  EXPECT_EQ(options.GetRingerLayout(), 0);
  EXPECT_TRUE(options.GetLargeBlueLineFont());
}

// Files that older versions wrote, or that were touched by hand, read to their last option.
TEST_F(OldOptionFile, ShortKeyMapsAndBlankLinesKeepEveryLaterOption) {
  const std::string source = "zyxwvutsrqponmlkjihgfedcba!";
  struct Case {
    const char* what;
    int version;
    std::function<void(std::vector<std::string>&)> edit;
    std::string keys;  // the map loaded, '\0' for a cleared key
  };
  const std::string cleared(1, '\0');
  // A 27-key map with fewer characters clears the keys it lacks, and an empty line clears all 27.
  // Blank lines, and blanks before a number, are skipped without moving later options.
  const std::vector<Case> cases = {
      {"map ending at a cleared key", 1027, [](auto& f) { f[31] = "zyxwv"; },
       "zyxwv" + std::string(22, '\0')},
      {"empty map", 1027, [](auto& f) { f[31] = ""; }, std::string(27, '\0')},
      {"26-key map ending early", 1018, [](auto& f) { f[29] = "zyx"; },  // line 30
       "zyx" + std::string(23, '\0') + "#"},  // the 27th is not in the file: kept
      {"blank line after the version", 1027, [](auto& f) { f.insert(f.begin() + 1, ""); }, source},
      {"blank lines before the version", 1027, [](auto& f) { f.insert(f.begin(), 2, " "); },
       source},
      {"blank lines and blanks before numbers", 1027,
       [](auto& f) {
         f[1] = "  0";                        // a prompt switch
         f.insert(f.begin() + 152, "   ");    // before the debounce time
         f.insert(f.begin() + 10, "");        // before the second tenor note
         f[9] = "\t23";
       },
       source},
  };
  // Each case starts from markers: patch 1 and key 26 set to '#'. A patch of 99 then shows that
  // reading went past the map, and '#' shows that key 26 was kept.
  for (const auto& c : cases) {
    auto lines = FileOfVersion(c.version);
    c.edit(lines);
    COptions options;
    options.SetMidiPatch(1);
    options.SetKey(26, '#');
    LoadInto(options, lines);
    ASSERT_TRUE(loaded) << c.what;
    EXPECT_TRUE(prompts.Texts().empty()) << c.what;
    std::string keys;
    for (int i = 0; i < 27; ++i) keys += options.GetKey(i);
    EXPECT_EQ(keys, c.keys) << c.what;
    EXPECT_EQ(options.GetTenorNote(3), 23) << c.what;
    EXPECT_EQ(options.GetDebounceTime(), 35) << c.what;
    EXPECT_EQ(options.GetMidiPatch(), 99) << c.what;  // options after the map are the file's
    EXPECT_EQ(options.GetScale(), "2122212") << c.what;
    // Ringer pictures exist only from 1026, so the 1018 case skips them.
    if (c.version >= 1026) {
      EXPECT_EQ(options.GetRingerPicture(15), "Ringer 15") << c.what;
    }
    EXPECT_FALSE(options.IsModified()) << c.what;
  }
}

TEST_F(OldOptionFile, PulseRatioOutOfRangeIsReplacedAsAPair) {
  struct Case {
    int line;  // 71-72 bells, 75-76 switches
    std::string value;
    PulseRatio bells, switches;
  };
  // The source store has bells at 2:3 and switches at 3:4. A 9, 0 or -1 in either half resets that
  // whole pair to 1:2 and leaves the other pair alone; an 8 as the second bell value is kept,
  // giving 2:8.
  const std::vector<Case> cases = {
      {71, "9", {1, 2}, {3, 4}},  {72, "0", {1, 2}, {3, 4}}, {75, "-1", {2, 3}, {1, 2}},
      {76, "9", {2, 3}, {1, 2}}, {72, "8", {2, 8}, {3, 4}},
  };
  for (const auto& c : cases) {
    auto lines = FileOfVersion(1027);
    lines[c.line - 1] = c.value;
    COptions options;
    LoadInto(options, lines);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(options.GetBellPulseRatio(), c.bells) << c.line << " = " << c.value;
    EXPECT_EQ(options.GetSwitchPulseRatio(), c.switches) << c.line << " = " << c.value;
  }
}

TEST_F(OldOptionFile, ShortOrBadFileIsTakenUpToTheFirstUnreadableValue) {
  for (bool truncate : {true, false}) {
    auto lines = FileOfVersion(1027);
    if (truncate)
      lines.resize(152);  // ends after the sensor delays
    else
      lines[152] = "twenty";  // the debounce time
    COptions options;
    LoadInto(options, lines);
    ASSERT_TRUE(loaded);
    // Taken, but the user is told once, so that a Save does not overwrite it unawares.
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Sorry, " + OptionsFile("old.opf") +
                                       " could not be read in full: the options from the first "
                                       "value that could not be read on keep their previous "
                                       "values."});
    // Sensor delay 15 is 10 + 15 = 25 from the file, the last value read.
    EXPECT_EQ(options.GetSensorDelay(15), 25);  // read
    EXPECT_EQ(options.GetDebounceTime(), 20);   // from there on: kept
    // The print style lies after the stop, so it stays at the fresh default 0 rather than the
    // file's 3.
    EXPECT_EQ(options.GetPrintStyle(), 0);
    EXPECT_EQ(options.GetOptionFile(), OptionsFile("old.opf"));
    // The file still becomes the current one and counts as unmodified.
    EXPECT_FALSE(options.IsModified());
  }
}

TEST_F(OldOptionFile, UnreadableFileChangesNothing) {
  COptions options;
  options.SetDebounceTime(55);
  prompts.Clear();
  const std::string missing = OptionsFile("missing.opf");
  // A missing file and a folder both fail, each with the same prompt naming its path.
  EXPECT_FALSE(options.Load(missing));
  EXPECT_FALSE(options.Load(user.Path()));  // a folder
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Sorry, cannot read optionfile " + missing,
                                                       "Sorry, cannot read optionfile " + user.Path()}));
  EXPECT_EQ(options.GetDebounceTime(), 55);
  EXPECT_TRUE(options.IsModified());
}

TEST_F(OldOptionFile, ValuesOutsideTheirRangeTakeTheirDefaults) {
  struct Case {
    int line;  // 1-based line of a 1027 file
    std::string value;
    std::function<int(const COptions&)> get;
    int expected;
  };
  // Each case puts one bad value in a 1027 file. Most fall back to their default, but peal times
  // are clamped to 60-360 instead. The handstroke gap is compared in tenths, so its default 1.0
  // reads as 10.
  const std::vector<Case> cases = {
      {10, "24", [](const COptions& o) { return o.GetTenorNote(3); }, 14},
      {31, "-1", [](const COptions& o) { return o.GetTenorNote(24); }, 0},
      {37, "30", [](const COptions& o) { return o.GetPealTime(3); }, 60},  // clamped
      {58, "9999", [](const COptions& o) { return o.GetPealTime(24); }, 360},
      {36, "-1", [](const COptions& o) { return static_cast<int>(o.GetHandstrokeGap() * 10); }, 10},
      {36, "1e30", [](const COptions& o) { return static_cast<int>(o.GetHandstrokeGap() * 10); }, 10},
      {60, "7", [](const COptions& o) { return o.GetTrebleColour(); }, 0},
      {61, "-1", [](const COptions& o) { return o.GetTraceBellColour(0); }, 2},
      {64, "100", [](const COptions& o) { return o.GetTraceBellColour(3); }, 4},
      {65, "5", [](const COptions& o) { return o.GetTraceBellCount(); }, 1},
      {71, "0", [](const COptions& o) { return o.GetBellPulseRatio().nOn; }, 1},
      {76, "0", [](const COptions& o) { return o.GetSwitchPulseRatio().nOf; }, 2},
      {77, "9", [](const COptions& o) { return o.GetExtBell(0).nPort; }, 0},
      {78, "5", [](const COptions& o) { return o.GetExtBell(0).nSignal; }, 4},
      {79, "25", [](const COptions& o) { return o.GetExtBell(0).nMapTo; }, 0},
      {125, "-3", [](const COptions& o) { return o.GetExtSwitch(0).nPort; }, 0},
      {126, "5", [](const COptions& o) { return o.GetExtSwitch(0).nSignal; }, 0},
      {127, "10", [](const COptions& o) { return o.GetExtSwitch(0).nAction; }, 0},
      {155, "4", [](const COptions& o) { return o.GetPrintStyle(); }, 0},
      {157, "3", [](const COptions& o) { return o.GetCallChangeMode(); }, 0},
      {161, "17", [](const COptions& o) { return o.GetMidiChannel(); }, 1},
      {162, "0", [](const COptions& o) { return o.GetMidiPatch(); }, 14},
  };
  for (const auto& c : cases) {
    auto lines = FileOfVersion(1027);
    lines[c.line - 1] = c.value;
    COptions options;
    LoadInto(options, lines);
    ASSERT_TRUE(loaded) << c.line;
    EXPECT_EQ(c.get(options), c.expected) << "line " << c.line << " = " << c.value;
    EXPECT_EQ(options.GetMidiPatch() == 99 || c.line == 162, true) << "reading went on";
  }
}

TEST_F(OldOptionFile, FolderNamesMustBeOneFolder) {
  // Only Alan and Beth exist, so a fresh store's first ringer picture is Alan.
  MakeRingerFolders({"Alan", "Beth"});
  struct Case {
    std::string set, ringer;
    std::string expectedSet, expectedRinger;
  };
  // A name that is one folder is accepted, though the set is expected back as Moving Ringers. An
  // empty name, '..', or any name with a slash or backslash gives the fresh store's value instead.
  const std::vector<Case> cases = {
      {"Moving Ringers 2", "Ringer 0", "Moving Ringers", "Ringer 0"},
      {"..", "..", "Red white and blue sallies", "Alan"},
      {"a/b", "x\\y", "Red white and blue sallies", "Alan"},
      {"", "", "Red white and blue sallies", "Alan"},
  };
  for (const auto& c : cases) {
    auto lines = FileOfVersion(1027);
    lines[58] = c.set;      // line 59
    lines[177] = c.ringer;  // line 178
    COptions options;
    LoadInto(options, lines);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(options.GetPictureSet(), c.expectedSet);
    EXPECT_EQ(options.GetRingerPicture(0), c.expectedRinger);
    // Ringer 1 from the file is kept, whatever happened to ringer 0.
    EXPECT_EQ(options.GetRingerPicture(1), "Ringer 1");
  }
}

}  // namespace
