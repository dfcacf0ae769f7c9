/*
 * Tests the COptions store apart from the file layout. They cover change tracking and index bounds
 * of the setters, defaults, key-to-action mapping, and how the option-file path is found through
 * the profile and written back to it. They also cover ringer pictures drawn from the picture set,
 * the save question, the Save, Save As and Open flows driven by scripted dialogs, and the helpers
 * for dialog filters, case-blind patterns and folder names. LoadedStore gives most tests a store
 * loaded from a file of defaults, so it starts unmodified and has a current file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "options_fixture.h"
#include "platform/atomic_file.h"
#include "options/options_menu.h"
#include "options/options_picture_folders.h"

namespace {

// Registers as the save-options menu and records each text the store sets on it.
class RecordingSaveMenu : public ISaveOptionsMenu {
 public:
  RecordingSaveMenu() { SetSaveOptionsMenu(this); }
  ~RecordingSaveMenu() override { SetSaveOptionsMenu(nullptr); }
  void SetSaveOptionsText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class OptionsStore : public OptionsFixture {
 protected:
  // A store loaded from a file of its own defaults, so that it starts unmodified.
  std::unique_ptr<COptions> LoadedStore(const std::string& name = "tower.opf") {
    {
      // Kept in its own scope, so anything its destruction writes to the profile comes before the
      // entry set next.
      COptions writer;
      EXPECT_TRUE(writer.SaveAs(OptionsFile(name)));
    }
    GetProfile().WriteProfileString("Files", "OptionFile", OptionsFile(name));
    // The new store loads the file the profile names.
    auto options = std::make_unique<COptions>();
    EXPECT_FALSE(options->IsModified());
    prompts.Clear();
    return options;
  }
};

TEST_F(OptionsStore, SettersMarkTheStoreModifiedOnlyOnARealChange) {
  auto options = LoadedStore();
  options->SetDebounceTime(20);  // the value held
  options->SetPictureSet("Red white and blue sallies");
  options->SetExtBell(0, 0, 4, 0);
  options->SetHandstrokeGap(1.0f);
  options->SetKey(0, 'A');  // lower-cased to the 'a' held
  EXPECT_FALSE(options->IsModified());
  // SetSensorDelay reports whether the value changed; 50 is the default.
  EXPECT_FALSE(options->SetSensorDelay(3, 50));

  EXPECT_TRUE(options->SetSensorDelay(3, 51));
  EXPECT_TRUE(options->IsModified());
  EXPECT_EQ(options->GetSensorDelay(3), 51);

  // Save writes to the current file and clears the flag.
  ASSERT_TRUE(options->Save());
  EXPECT_FALSE(options->IsModified());
  options->SetScale("2212212");
  EXPECT_TRUE(options->IsModified());
}

TEST_F(OptionsStore, IndexesOutOfRangeAreIgnored) {
  auto options = LoadedStore();
  options->SetRingerPicture(16, "x");
  options->SetRingerPicture(-1, "x");
  options->SetTenorNote(25, 3);
  options->SetPealTime(2, 100);
  options->SetTraceBellColour(4, 1);
  options->SetKey(27, 'z');
  options->SetExtBell(16, 1, 1, 1);
  options->SetExtSwitch(-1, 1, 1, 1);
  EXPECT_FALSE(options->SetSensorDelay(16, 1));
  EXPECT_FALSE(options->IsModified());
  // Out-of-range getters return empty values, except peal time and tenor note, which return the
  // values held for 24 and 3 bells: 266 and 14.
  EXPECT_EQ(options->GetRingerPicture(99), "");
  EXPECT_EQ(options->GetKey(-1), '\0');
  EXPECT_EQ(options->GetExtBell(16), ExtBellInput{});
  EXPECT_EQ(options->GetPealTime(25), 266);
  EXPECT_EQ(options->GetTenorNote(1), 14);
}

TEST_F(OptionsStore, PealTimeIsClampedToOneToSixHours) {
  auto options = LoadedStore();
  // Below one hour rises to 60 minutes; above six hours falls to 360.
  options->SetPealTime(8, 30);
  EXPECT_EQ(options->GetPealTime(8), 60);
  options->SetPealTime(8, 500);
  EXPECT_EQ(options->GetPealTime(8), 360);
  ASSERT_TRUE(options->Save());
  options->SetPealTime(8, 400);  // clamps to the value held
  EXPECT_FALSE(options->IsModified());
}

TEST_F(OptionsStore, DefaultsFollowTheirRules) {
  COptions options;
  EXPECT_EQ(options.GetTenorNote(3), 14);
  EXPECT_EQ(options.GetTenorNote(6), 12);
  EXPECT_EQ(options.GetTenorNote(24), 0);
  EXPECT_EQ(options.GetPealTime(3), 140);
  EXPECT_EQ(options.GetPealTime(8), 170);
  EXPECT_EQ(options.GetExtBell(5), (ExtBellInput{0, 4, 0}));
  EXPECT_EQ(options.GetBellPulseRatio(), (PulseRatio{1, 2}));
  EXPECT_EQ(options.GetAutoGoRows(), -2);
  // Constructing a store makes it the global g_pOptions.
  EXPECT_EQ(g_pOptions, &options);
}

TEST_F(OptionsStore, KeyToActionOnTheDefaultMap) {
  COptions options;
  struct Case {
    char key;
    int action;
  };
  // A key maps to its index in the key map, and actions 27-33 come from fixed control characters.
  // 34 means no action. Matching is case-sensitive, so 'A' finds nothing on the default map.
  const Case cases[] = {{'a', 0},   {';', 1},   {'j', 5},   {'g', 9},   {'.', 10},  {'1', 11},
                        {'8', 18},  {'l', 19},  {'>', 24},  {'<', 25},  {'s', 26},  {'A', 34},
                        {0x02, 27}, {0x06, 28}, {0x0C, 29}, {0x0D, 30}, {0x12, 31}, {0x14, 32},
                        {0x15, 33}, {0x01, 34}, {'z', 34},  {'\0', 34}};
  for (const auto& c : cases) EXPECT_EQ(options.KeyToAction(c.key), c.action) << int(c.key);
  // SetKey stores lower case, so 'z' now finds action 0 and 'a' finds none.
  options.SetKey(0, 'Z');
  EXPECT_EQ(options.KeyToAction('z'), 0);
  EXPECT_EQ(options.KeyToAction('a'), 34);
  options.SetKey(1, '\0');  // emptied by the user: matches no key
  EXPECT_EQ(options.KeyToAction('\0'), 34);
}

TEST_F(OptionsStore, CountsOnlyFullyMappedExternalBells) {
  COptions options;
  options.SetExtBell(0, 1, 2, 5);
  options.SetExtBell(1, 0, 2, 5);  // no port
  options.SetExtBell(2, 8, 4, 24);
  options.SetExtBell(3, 3, 1, 0);  // no bell
  // Only bells with both a non-zero port and a non-zero mapped bell count: entries 0 and 2.
  EXPECT_EQ(options.CountMappedExternalBells(), 2);
}

TEST(OptionFilePath, StoredPathsFindTheirFile) {
  const std::string inst = "/opt/vesk", data = "/nonexistent-vesk/share/Vesk";
  struct Case {
    std::string stored, expected;
  };
  // An empty entry gives tower.opf under the data folder. A program-files path, or a path into the
  // install folder matched without regard to case, becomes its file name in the data Options
  // folder. A relative path is taken under the data folder with backslashes turned to slashes; any
  // other absolute path stays as it is.
  const Case cases[] = {
      {"", data + "/options/tower.opf"},
      {"C:\\PROGRAM FILES\\Vesk 3\\Options\\Band.opf", data + "/Options/Band.opf"},
      {"/OPT/vesk/Options/old.opf", data + "/Options/old.opf"},
      {"options\\Quarter.opf", data + "/options/Quarter.opf"},
      {"/home/r/practice.opf", "/home/r/practice.opf"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveOptionFilePath(c.stored, inst, data), c.expected);
}

TEST_F(OptionsStore, StartsFromTheProfilesFileAndRemembersItsOwn) {
  {
    COptions writer;
    writer.SetDebounceTime(44);
    ASSERT_TRUE(writer.SaveAs(OptionsFile("Band.opf")));
  }
  // A Windows program-files path resolves to Band.opf in the data Options folder.
  GetProfile().WriteProfileString("Files", "OptionFile", "c:\\program files\\Vesk 3\\Band.opf");
  prompts.Clear();
  {
    COptions options;
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(options.GetDebounceTime(), 44);
    EXPECT_EQ(options.GetOptionFile(), OptionsFile("Band.opf"));
    EXPECT_FALSE(options.IsModified());
  }
  // On destruction the store writes its resolved path back to the profile and clears g_pOptions.
  EXPECT_EQ(GetProfile().GetProfileString("Files", "OptionFile"), OptionsFile("Band.opf"));
  EXPECT_EQ(g_pOptions, nullptr);
}

TEST(RingerPictures, FoldersFoundFillAllSixteenRopes) {
  RingerPictures current;
  current.fill("old");
  // With no folders, the current pictures stay as they are.
  EXPECT_EQ(FillRingerPictures({}, current), current);

  // Three folders repeat in order over all sixteen ropes.
  auto three = FillRingerPictures({"a", "b", "c"}, current);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(three[k], std::string(1, "abc"[k % 3])) << k;

  // With six, the first six come in order and then f2 to f5 repeat.
  auto six = FillRingerPictures({"f0", "f1", "f2", "f3", "f4", "f5"}, current);
  const char* expected[] = {"f0", "f1", "f2", "f3", "f4", "f5", "f2", "f3",
                            "f4", "f5", "f2", "f3", "f4", "f5", "f2", "f3"};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(six[k], expected[k]) << k;

  std::vector<std::string> many;
  for (int i = 0; i < 20; ++i) many.push_back("m" + std::to_string(i));
  // With twenty, the sixteenth rope gets m15.
  auto sixteen = FillRingerPictures(many, current);
  EXPECT_EQ(sixteen[15], "m15");
}

TEST_F(OptionsStore, RingerPicturesComeFromThePictureSetInNameOrder) {
  // Made out of order and in mixed case. The expected order is alphabetical without regard to
  // case, and the plain file beside the folders is not used.
  MakeRingerFolders({"delta", "Bravo", "alpha", "Charlie", "echo", "Foxtrot"});
  std::ofstream(install.Path() + "/Bells/Pictures/Moving Ringers/notes.txt") << "x";
  COptions options;
  const char* expected[] = {"alpha", "Bravo", "Charlie", "delta", "echo", "Foxtrot",
                            "Charlie", "delta", "echo", "Foxtrot"};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(options.GetRingerPicture(k), expected[k]) << k;
}

TEST_F(OptionsStore, AskSaveIfModifiedAnswers) {
  auto options = LoadedStore();
  EXPECT_TRUE(options->AskSaveIfModified());  // nothing changed: no question
  EXPECT_TRUE(prompts.Requests().empty());

  options->SetDebounceTime(31);
  // Cancel declines and leaves the store as it is.
  prompts.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(options->AskSaveIfModified());
  ASSERT_EQ(prompts.Requests().size(), 1u);
  const auto ask = prompts.Requests()[0];
  EXPECT_EQ(ask.text, "Do you want to save changed options in " + OptionsFile("tower.opf") + "?");
  EXPECT_EQ(ask.caption, "Warning");
  EXPECT_EQ(ask.buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(ask.icon, PromptIcon::Error);

  // No returns true without saving.
  prompts.QueueAnswer(IDNO);
  EXPECT_TRUE(options->AskSaveIfModified());
  EXPECT_TRUE(options->IsModified());

  prompts.QueueAnswer(IDYES);
  EXPECT_TRUE(options->AskSaveIfModified());
  EXPECT_FALSE(options->IsModified());
  EXPECT_EQ(ReadLines(OptionsFile("tower.opf"))[152], "31");
}

TEST_F(OptionsStore, AskSaveIfModifiedAnswersFalseWhenTheSaveDidNotHappen) {
  auto options = LoadedStore();
  options->SetDebounceTime(31);
  prompts.QueueAnswer(IDYES);
  // The save fails at its rename, so Yes does not count as done.
  InjectAtomicWriteFault(AtomicWriteFault::Rename);
  EXPECT_FALSE(options->AskSaveIfModified());
  EXPECT_TRUE(options->IsModified());

  // With no option file yet, Yes asks for one; cancelling that is a Cancel.
  GetProfile().WriteProfileString("Files", "OptionFile", OptionsFile("missing.opf"));
  // The profile names a missing file, so this store has no current file.
  COptions orphan;
  ASSERT_TRUE(orphan.GetOptionFile().empty());
  prompts.Clear();
  prompts.QueueAnswer(IDYES);
  dialogs.answers = {std::nullopt};
  EXPECT_FALSE(orphan.AskSaveIfModified());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Do you want to save changed options?"});
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].bSave);

  prompts.QueueAnswer(IDYES);
  // The answer gets the default .opf extension, then is saved to and adopted.
  dialogs.answers = {OptionsFile("chosen")};
  EXPECT_TRUE(orphan.AskSaveIfModified());
  EXPECT_EQ(orphan.GetOptionFile(), OptionsFile("chosen.opf"));
  EXPECT_FALSE(orphan.IsModified());
}

TEST_F(OptionsStore, SaveOptionsAsAdoptsTheNewFile) {
  RecordingSaveMenu menu;
  auto options = LoadedStore();
  options->SetMidiPatch(20);
  dialogs.answers = {OptionsFile("Sunday")};
  EXPECT_TRUE(options->SaveOptionsAs());
  const auto& request = dialogs.requests.at(0);
  EXPECT_EQ(request.strTitle, "Options");
  EXPECT_EQ(request.strFolder, user.Path() + "/Options");
  EXPECT_EQ(request.strFilter, "Option Files (*.opf)|*.opf|All Files (*.*)|*.*||");
  EXPECT_EQ(request.strDefaultExt, "opf");
  EXPECT_TRUE(request.bOverwritePrompt);
  EXPECT_EQ(options->GetOptionFile(), OptionsFile("Sunday.opf"));
  EXPECT_EQ(menu.texts.back(), "Save Sunday.opf");
  EXPECT_EQ(ReadLines(OptionsFile("Sunday.opf"))[161], "20");

  // A failed save keeps the old file as the current one.
  dialogs.answers = {OptionsFile("Monday.opf")};
  options->SetMidiPatch(21);
  // The save fails on opening, so neither the current file nor the modified flag changes.
  InjectAtomicWriteFault(AtomicWriteFault::Open);
  EXPECT_FALSE(options->SaveOptionsAs());
  EXPECT_EQ(options->GetOptionFile(), OptionsFile("Sunday.opf"));
  EXPECT_TRUE(options->IsModified());
}

// The name chosen is the file written, byte for byte: another file whose name differs only in
// case is left as it was, and so is the one chosen when it is next saved.
TEST_F(OptionsStore, SaveOptionsAsWritesExactlyTheNameChosen) {
  RecordingSaveMenu menu;
  auto options = LoadedStore();
  options->SetMidiPatch(20);
  ASSERT_TRUE(options->SaveAs(OptionsFile("handbell.opf")));
  options->SetMidiPatch(21);
  dialogs.answers = {OptionsFile("Handbell.opf")};
  EXPECT_TRUE(options->SaveOptionsAs());
  EXPECT_EQ(options->GetOptionFile(), OptionsFile("Handbell.opf"));
  EXPECT_EQ(ReadLines(OptionsFile("Handbell.opf"))[161], "21");
  EXPECT_EQ(ReadLines(OptionsFile("handbell.opf"))[161], "20");
  // With the chosen file removed, Save recreates it under the same name rather than writing the
  // file whose name differs in case.
  std::filesystem::remove(OptionsFile("Handbell.opf"));
  options->SetMidiPatch(22);
  EXPECT_TRUE(options->Save());
  EXPECT_EQ(ReadLines(OptionsFile("Handbell.opf"))[161], "22");
  EXPECT_EQ(ReadLines(OptionsFile("handbell.opf"))[161], "20");
}

// A write-protected option file is never replaced: Save goes on to Save As, and Save As
// refuses it and asks again; the file stays as it was and the options still need saving.
TEST_F(OptionsStore, AWriteProtectedOptionFileIsKept) {
  auto options = LoadedStore();
  const std::string tower = OptionsFile("tower.opf");
  const std::vector<std::string> old = ReadLines(tower);
  ::chmod(tower.c_str(), 0444);
  options->SetMidiPatch(20);
  // The first answer picks the protected file again and is refused; the second cancels.
  dialogs.answers = {tower, std::nullopt};
  EXPECT_FALSE(options->Save());
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Vesk cannot write to that file.",
                                                       "Vesk cannot write to that file."}));
  EXPECT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(ReadLines(tower), old);
  EXPECT_TRUE(options->IsModified());
  EXPECT_EQ(options->GetOptionFile(), tower);

  dialogs.answers = {tower, OptionsFile("Sunday.opf")};
  EXPECT_TRUE(options->SaveOptionsAs());
  EXPECT_EQ(options->GetOptionFile(), OptionsFile("Sunday.opf"));
  EXPECT_EQ(ReadLines(tower), old);
  struct stat st {};
  ASSERT_EQ(::stat(tower.c_str(), &st), 0);
  // The mode is checked as well, so a file replaced by a new writable one would fail here.
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  ::chmod(tower.c_str(), 0644);
}

TEST_F(OptionsStore, OpenOptionFileAsksFirstAndLoadsTheChoice) {
  {
    COptions writer;
    writer.SetMidiChannel(9);
    ASSERT_TRUE(writer.SaveAs(OptionsFile("Practice.opf")));
  }
  RecordingSaveMenu menu;
  auto options = LoadedStore();
  options->SetMidiPatch(3);
  prompts.QueueAnswer(IDCANCEL);
  options->OpenOptionFile();
  EXPECT_TRUE(dialogs.requests.empty());  // Cancel ends it before the dialog
  EXPECT_EQ(options->GetMidiPatch(), 3);

  // No drops the unsaved patch and goes on to the open dialog. The file loaded brings its own MIDI
  // channel 9 and the default patch 14.
  prompts.QueueAnswer(IDNO);
  dialogs.answers = {OptionsFile("Practice.opf")};
  options->OpenOptionFile();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_FALSE(dialogs.requests[0].bSave);
  EXPECT_EQ(options->GetMidiChannel(), 9);
  EXPECT_EQ(options->GetMidiPatch(), 14);
  EXPECT_EQ(options->GetOptionFile(), OptionsFile("Practice.opf"));
  EXPECT_EQ(menu.texts.back(), "Save Practice.opf");
  EXPECT_FALSE(options->IsModified());
}

TEST(OptionsFileDialogs, FilterAndDefaultExtension) {
  // Pairs of description and pattern, separated by '|' and ended by '||'.
  EXPECT_EQ(ParseFileTypeFilter("Option Files (*.opf)|*.opf|All Files (*.*)|*.*||"),
            (std::vector<FileTypeFilter>{{"Option Files (*.opf)", "*.opf"}, {"All Files (*.*)", "*.*"}}));
  EXPECT_TRUE(ParseFileTypeFilter("").empty());
  // The extension is added only when the last path part has no dot of its own, and never to a
  // folder path ending in '/'.
  EXPECT_EQ(AddDefaultExtension("/a/band", "opf"), "/a/band.opf");
  EXPECT_EQ(AddDefaultExtension("/a/band.txt", "opf"), "/a/band.txt");
  EXPECT_EQ(AddDefaultExtension("/a.b/band", "opf"), "/a.b/band.opf");
  EXPECT_EQ(AddDefaultExtension("/a/", "opf"), "/a/");
}

// The dialogs list a file whatever the case of its extension: the pattern handed to the toolkit
// matches every case of each letter, and leaves a set of its own and everything else alone.
TEST(OptionsFileDialogs, PatternsMatchEveryCase) {
  // Each letter becomes a bracket set of both cases, and an existing set such as [dD] comes out
  // the same way. Wildcards, separators and the non-ASCII byte are left as they are.
  const std::pair<const char*, const char*> cases[] = {
      {"*.mcf", "*.[mM][cC][fF]"},
      {"*.OPF", "*.[oO][pP][fF]"},
      {"*.stk;*.csv", "*.[sS][tT][kK];*.[cC][sS][vV]"},
      {"*", "*"},
      {"*.b[dD]f", "*.[bB][dD][fF]"},
      {"Pr\xFC" "fung?.txt", "[pP][rR]\xFC" "[fF][uU][nN][gG]?.[tT][xX][tT]"},
  };
  for (const auto& [pattern, want] : cases) EXPECT_EQ(CaseBlindPattern(pattern), want) << pattern;
}

TEST(OptionsFolderNames, OnlySingleFoldersPass) {
  for (const char* good : {"Moving Ringers", "a..b", "Ringer 1"}) EXPECT_TRUE(IsSingleFolderName(good)) << good;
  // An empty name, '.', '..', and any name with a slash or backslash fail; dots inside a name, as
  // in a..b, are accepted.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/abs"}) EXPECT_FALSE(IsSingleFolderName(bad)) << bad;
}

}  // namespace
