// The option dialogs' logic: what each shows of the options, what its spins and lists change,
// what it refuses, and what it hands back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../options/options_fixture.h"
#include "platform/midi_out.h"
#include "shell/mr_config_dialog.h"
#include "shell/ringing_options_dialog.h"
#include "shell/screen_options_dialog.h"
#include "shell/sound_options_dialog.h"
#include "shell/strike_point_file.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes through rdbuf; a file that cannot be opened gives an empty string
// rather than a failure.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the parent folders first, so a picture set's folder need not exist; binary mode keeps CR
// LF exact for comparison with Read.
void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class OptionDialogsTest : public OptionsFixture {
 protected:
  // The extra RecordingPrompts exists only around options.emplace(), the construction that runs
  // while no option file exists yet.
  OptionDialogsTest() {
    std::optional<RecordingPrompts> quiet(std::in_place);  // no option file yet
    options.emplace();
  }
  // The same relative path under the install root and the user root; ReadStrikePoint works on the
  // user copy, taking it from the install copy when there is none.
  std::string InstallParams(const std::string& set) {
    return install.Path() + "/Bells/Pictures/" + set + "/Params.txt";
  }
  std::string UserParams(const std::string& set) {
    return user.Path() + "/Bells/Pictures/" + set + "/Params.txt";
  }
  // Held in an optional so that it is built in the constructor body, inside the quiet prompts'
  // lifetime, rather than before it.
  std::optional<COptions> options;
  RecordingPrompts prompts;
};

}  // namespace

// --- Ringing Options

TEST_F(OptionDialogsTest, RingingOptionsShowTheGapInTenthsAndAutoGoInWholePulls) {
  struct Case {
    float gap;
    int autoGoRows;
    int tenths;
    const char* gapText;
    int autoGoPos;
    const char* autoGoText;
  };
  // The gap is truncated to tenths, not rounded: 0.35 gives 3. Auto-go rows are halved into pulls
  // by integer division: 20 gives 10 and 5 gives 2. Any negative row count shows as position -1,
  // "Off".
  const Case cases[] = {
      {1.0f, 20, 10, "1.0", 10, "10"},
      {0.7f, 4, 7, "0.7", 2, "2"},  // a float just below 0.7 is still 7 tenths
      {0.35f, 5, 3, "0.3", 2, "2"},
      {2.0f, -2, 20, "2.0", -1, "Off"},
      {0.0f, -7, 0, "0.0", -1, "Off"},  // any negative count is off, at the spin's -1
  };
  for (const Case& c : cases) {
    options->SetHandstrokeGap(c.gap);
    options->SetAutoGoRows(c.autoGoRows);
    CRingingOptionsDialog dlg;
    // The second argument is the number of bells the dialog starts on; the bells spin later shows
    // it as text.
    dlg.CopyFrom(*options, 8);
    EXPECT_EQ(dlg.m_nHandstrokeGapTenths, c.tenths) << c.gap;
    EXPECT_EQ(dlg.GapSpin().strText, c.gapText) << c.gap;
    EXPECT_EQ(dlg.AutoGoSpin().nPos, c.autoGoPos) << c.autoGoRows;
    EXPECT_EQ(dlg.AutoGoSpin().strText, c.autoGoText) << c.autoGoRows;
    // Right after CopyFrom no spin has been used, so the gap does not count as edited.
    EXPECT_FALSE(dlg.GapEdited());
  }
}

TEST_F(OptionDialogsTest, RingingOptionsSpinsChangeOnlyWhatTheyShow) {
  options->SetPealTime(6, 150);
  options->SetPealTime(8, 190);
  options->SetAutoGoRows(-2);
  CRingingOptionsDialog dlg;
  dlg.CopyFrom(*options, 6);
  EXPECT_EQ(dlg.BellsSpin().strText, "6");
  EXPECT_EQ(dlg.PealTimeSpin().nPos, 150);
  // Peal times are seconds shown as minutes and seconds: 150 is "02:30", 190 is "03:10" and 61 is
  // "01:01".
  EXPECT_EQ(dlg.PealTimeSpin().strText, "02:30");

  // The bells spin only chooses whose peal time the other spin edits.
  dlg.OnBellsSpin(8);
  EXPECT_EQ(dlg.PealTimeSpin().strText, "03:10");
  dlg.OnPealTimeSpin(61);
  EXPECT_EQ(dlg.PealTimeSpin().strText, "01:01");
  dlg.OnBellsSpin(6);
  EXPECT_EQ(dlg.PealTimeSpin().nPos, 150);
  // Peal times are indexed by bells minus 3, so 8 bells is index 5; the edit made while 8 was
  // shown stays there after switching back to 6.
  EXPECT_EQ(dlg.m_nPealTime[8 - 3], 61);

  // The spin counts pulls and the stored value is rows, twice that: 3 gives 6.
  dlg.OnAutoGoSpin(3);
  EXPECT_EQ(dlg.m_nAutoGoRows, 6);
  EXPECT_EQ(dlg.AutoGoSpin().strText, "3");
  // Turning it off leaves -2, the negative count set at the start of the test.
  dlg.OnAutoGoSpin(-1);
  EXPECT_EQ(dlg.m_nAutoGoRows, -2);
  EXPECT_EQ(dlg.AutoGoSpin().strText, "Off");

  // The gap spin counts tenths: 12 shows "1.2" and gives 1.2f. It counts as edited only while it
  // differs from where it started.
  dlg.OnGapSpin(12);
  EXPECT_TRUE(dlg.GapEdited());
  EXPECT_EQ(dlg.GapSpin().strText, "1.2");
  EXPECT_FLOAT_EQ(dlg.HandstrokeGap(), 1.2f);
  dlg.OnGapSpin(10);  // back where it was: nothing to store
  EXPECT_FALSE(dlg.GapEdited());
}

// --- the strike point in Params.txt

TEST_F(OptionDialogsTest, TheStrikePointIsTheSecondNumberOfTheUsersCopy) {
  // Only the install copy exists here; reading copies it into the user tree byte for byte and
  // gives its second number, 75.
  Write(InstallParams("Set"), "0 75 1\r\n");
  EXPECT_EQ(ReadStrikePoint("Set"), 75);
  EXPECT_EQ(Read(UserParams("Set")), "0 75 1\r\n");  // copied from the install tree first

  struct Case {
    const char* text;
    int point;
  };
  // The point is held to 0–100: 150 gives 100 and -4 gives 0. Fewer than two numbers, an empty
  // file or a first word that is not a number all give 0.
  for (const Case& c : {Case{"3 150 1", 100}, Case{"3 -4", 0}, Case{"7", 0}, Case{"", 0},
                        Case{"x 50", 0}}) {
    Write(UserParams("Set"), c.text);
    EXPECT_EQ(ReadStrikePoint("Set"), c.point) << c.text;
  }
  // A set with no file anywhere gives -1, and so does a name with a parent-folder step in it.
  EXPECT_EQ(ReadStrikePoint("No such set"), -1);
  EXPECT_EQ(ReadStrikePoint("..\\Set"), -1);
}

TEST_F(OptionDialogsTest, RewritingKeepsTheFirstNumberAndTheRestAndOnlyTouchesTwoNumbers) {
  struct Case {
    const char* before;
    const char* after;
  };
  // Rewriting drops the blanks and empty lines before the first number, puts CR LF after it,
  // writes the new point, then keeps everything after the old second number verbatim, blanks
  // included: "  90  7 extra" ends as "40  7 extra". No line break is added where the text had
  // none, and text without two numbers is left unchanged.
  const Case cases[] = {
      {"0 75 1\r\n", "0\r\n40 1\r\n"},
      {"  5\r\n\r\n  90  7 extra\r\n", "5\r\n40  7 extra\r\n"},
      {"0 75", "0\r\n40"},
      {"7\r\n", "7\r\n"},        // one number: left alone
      {"rubbish\r\n", "rubbish\r\n"},
  };
  for (const Case& c : cases) {
    Write(UserParams("Set"), c.before);
    WriteStrikePoint("Set", 40);
    EXPECT_EQ(Read(UserParams("Set")), c.after) << c.before;
  }
  // ReplaceStrikePoint is the text step alone and returns an optional; here the text after the
  // second number is " 3".
  EXPECT_EQ(*ReplaceStrikePoint("1 2 3", 99), "1\r\n99 3");
  // No user copy: nothing is made.
  WriteStrikePoint("Other", 40);
  EXPECT_FALSE(fs::exists(UserParams("Other")));
}

// --- Screen Options and Moving Ringers

TEST_F(OptionDialogsTest, ScreenOptionsChooseOnlyAListedSetAndKeepEachSetsStrikePoint) {
  Write(InstallParams("Bells"), "0 100 0\r\n");
  Write(InstallParams("Ropes"), "0 70 5\r\n");
  // A set folder with no Params.txt is still a picture set.
  fs::create_directories(install.Path() + "/Bells/Pictures/Plain");  // no parameters file
  options->SetPictureSet("Bells");
  CScreenOptionsDialog dlg;
  dlg.CopyFrom(*options);
  dlg.OnInitDialog();
  // The sets come back sorted by name, and "Plain" is listed even without a parameters file.
  EXPECT_EQ(dlg.m_strPictureSets, (std::vector<std::string>{"Bells", "Plain", "Ropes"}));
  EXPECT_EQ(dlg.PictureSetIndex(), 0);
  // The strike point box is enabled only for a set that has a parameters file.
  EXPECT_TRUE(dlg.StrikePointEnabled());
  EXPECT_EQ(dlg.m_nStrikePoint, 100);

  // Leaving a set writes the strike point shown into it.
  EXPECT_TRUE(dlg.OnPictureSetChosen("Ropes", 90));
  EXPECT_EQ(Read(UserParams("Bells")), "0\r\n90 0\r\n");
  EXPECT_EQ(dlg.m_nStrikePoint, 70);
  EXPECT_TRUE(dlg.OnPictureSetChosen("Plain", 70));
  // For a set without a parameters file the box is disabled and the point reads 0.
  EXPECT_FALSE(dlg.StrikePointEnabled());
  EXPECT_EQ(dlg.m_nStrikePoint, 0);
  // Names not in the list, parent-folder steps and the empty name are refused, and the chosen set
  // stays "Plain".
  for (const char* bad : {"Elsewhere", "..", "../../etc", ""})
    EXPECT_FALSE(dlg.OnPictureSetChosen(bad, 0)) << bad;
  EXPECT_EQ(dlg.m_strPictureSet, "Plain");
}

TEST_F(OptionDialogsTest, ScreenOptionsNumberBoxesAreHeldToTheirRanges) {
  CScreenOptionsDialog dlg;
  struct Case {
    const char* trace;
    const char* strike;
    const char* font;
    int badBox;  // -1: accepted
    const char* message;
  };
  // The ranges are 0–4 for trace bells, 0–100 for the strike point and 4–24 for the font size; the
  // bad box is 0, 1 or 2 in that order. An empty box or trailing letters ask for a plain integer.
  const Case cases[] = {
      {"4", "0", "24", -1, ""},
      {"5", "0", "12", 0, "Please enter an integer between 0 and 4."},
      {"2", "101", "12", 1, "Please enter an integer between 0 and 100."},
      {"2", "50", "3", 2, "Please enter an integer between 4 and 24."},
      {"", "50", "12", 0, "Please enter an integer."},
      {"2", "5x", "12", 1, "Please enter an integer."},
  };
  for (const Case& c : cases) {
    std::string message;
    int bad = -1;
    const bool ok = dlg.ExchangeNumbers(c.trace, c.strike, c.font, &message, &bad);
    EXPECT_EQ(ok, c.badBox == -1) << c.trace << " " << c.strike << " " << c.font;
    if (!ok) {
      EXPECT_EQ(bad, c.badBox);
      EXPECT_EQ(message, c.message);
    }
  }
  // A refused exchange stores none of the three numbers, not even the valid ones: later rows with
  // trace 2 still leave the first row's 4.
  EXPECT_EQ(dlg.m_nTraceBells, 4);
  EXPECT_EQ(dlg.m_nPrinterFontSize, 24);
}

// CopyTo stores fields such as the direction on its own, but ringer pictures edited directly are
// ignored; only pictures handed in through TakeRingerPictures are stored.
TEST_F(OptionDialogsTest, ScreenOptionsStoreRingerPicturesOnlyWhenSetUpAnew) {
  options->SetRingerPicture(0, "Old");
  CScreenOptionsDialog dlg;
  dlg.CopyFrom(*options);
  dlg.m_strRingerPicture[0] = "Changed without Set Up Pictures";
  dlg.m_bAnticlockwise = true;
  dlg.CopyTo(*options);
  EXPECT_EQ(options->GetRingerPicture(0), "Old");
  EXPECT_TRUE(options->GetAnticlockwise());
  std::array<std::string, kRingerPictures> pictures;
  pictures.fill("New");
  dlg.TakeRingerPictures(pictures);
  dlg.CopyTo(*options);
  // Index 15 being stored shows kRingerPictures covers at least 16 ringers.
  EXPECT_EQ(options->GetRingerPicture(15), "New");
}

TEST_F(OptionDialogsTest, MovingRingersOffersTheSetsFoldersAndKeepsWhatIsNotChosen) {
  MakeRingerFolders({"b", "A", "c"});
  CMRConfigDialog dlg;
  dlg.m_strBellPicture.fill("b");
  dlg.m_strBellPicture[3] = "gone";
  dlg.OnInitDialog();
  // Folders are offered sorted, so the selections below are indices into "A", "b", "c".
  EXPECT_EQ(dlg.m_strFolders, (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_EQ(dlg.InitialSelection(0), 1);
  // A picture whose folder is gone is offered the first folder, and the dialog already counts as
  // changed because of it.
  EXPECT_EQ(dlg.InitialSelection(3), 0);  // a folder no longer there: the first is offered
  EXPECT_TRUE(dlg.m_bChanged);

  std::array<int, kRingerPictures> selected;
  selected.fill(1);
  selected[3] = 0;
  selected[5] = 2;
  // OnOK takes one selected index per ringer: -1 keeps the current name, any other index takes
  // that folder's name.
  selected[6] = -1;  // nothing selected: kept
  dlg.OnOK(selected);
  EXPECT_EQ(dlg.m_strBellPicture[3], "A");
  EXPECT_EQ(dlg.m_strBellPicture[5], "c");
  EXPECT_EQ(dlg.m_strBellPicture[6], "b");

  // Every picture already names "c" and every selection is index 2, "c", so nothing counts as
  // changed.
  CMRConfigDialog same;
  same.m_strBellPicture.fill("c");
  same.OnInitDialog();
  selected.fill(2);
  same.OnOK(selected);
  EXPECT_FALSE(same.m_bChanged);
}

TEST_F(OptionDialogsTest, MovingRingersWithNoFoldersKeepsThePictures) {
  CMRConfigDialog dlg;
  dlg.m_strBellPicture.fill("x");
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.m_strFolders.empty());
  // With no folders nothing can be offered, so the initial selection is -1 and an OnOK with -1
  // everywhere keeps each picture.
  EXPECT_EQ(dlg.InitialSelection(0), -1);
  std::array<int, kRingerPictures> none;
  none.fill(-1);
  dlg.OnOK(none);
  EXPECT_EQ(dlg.m_strBellPicture[0], "x");
}

// --- Sound Options

TEST_F(OptionDialogsTest, SoundOptionsListTheSetsDevicesAndScalesAndSelectTheCurrentOnes) {
  // Each .bdf file starts with "BDF", a tab and the description that the list shows.
  Write(install.File("Bells/a.bdf"), "BDF\tAlpha\n");
  Write(install.File("Bells/b.bdf"), "BDF\tBeta\n");
  // The empty line ends the scales list, so "Hidden" is never offered.
  Write(install.File("scales.ini"), "Major: 2212221\r\nMinor: 2122122\r\n\r\nHidden: 1\r\n");
  RecordingMidiOut midi({"Synth A", "Synth B"});
  // The current set is stored in backslash form relative to the working folder, yet it is still
  // matched to b.bdf in the listing.
  options->SetBellSoundFile(".\\Bells\\b.bdf");
  options->SetScale("2122122");
  options->SetMidiDevice(1);
  CSoundOptionsDialog dlg;
  dlg.CopyFrom(*options, 8);
  // The program lists ".\Bells" from the install folder, its working folder.
  dlg.OnInitDialog(install.Path() + "/Bells");
  ASSERT_EQ(dlg.m_bellSets.size(), 2u);
  EXPECT_EQ(dlg.m_bellSets[1].strDescription, "Beta");
  EXPECT_EQ(dlg.m_strMidiDevices, (std::vector<std::string>{"Synth A", "Synth B"}));
  EXPECT_EQ(dlg.m_strScaleNames, (std::vector<std::string>{"Major", "Minor"}));
  // The current scale is matched by its steps: "2122122" is Minor, index 1.
  EXPECT_EQ(dlg.ScaleSelection(), 1);
  EXPECT_EQ(dlg.MidiDeviceSelection(), 1);
  EXPECT_TRUE(prompts.Texts().empty());

  dlg.OnScaleChosen(0);
  EXPECT_EQ(dlg.m_strScale, "2212221");
  dlg.OnBellSetChosen(0);
  EXPECT_EQ(dlg.m_strBellSoundFile, dlg.m_bellSets[0].strPath);
  // A chosen set's path is stored without forward slashes, in the same form as the option shown
  // above.
  EXPECT_EQ(dlg.m_strBellSoundFile.find('/'), std::string::npos);
  dlg.OnMidiDeviceChosen(0);
  EXPECT_EQ(dlg.m_nMidiDevice, 0);
}

// No scales.ini is written here and no MIDI devices are offered.
TEST_F(OptionDialogsTest, SoundOptionsSayWhenTheScalesCannotBeReadAndKeepTheScale) {
  RecordingMidiOut midi(std::vector<std::string>{});
  options->SetScale("2122122");
  CSoundOptionsDialog dlg;
  dlg.CopyFrom(*options, 6);
  dlg.OnInitDialog(install.Path() + "/Bells");
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text, kScalesUnreadable);
  EXPECT_EQ(prompts.Requests()[0].caption, kDefaultCaption);
  EXPECT_TRUE(dlg.m_strScaleNames.empty());
  // With no scales read nothing is selected, and CopyTo keeps the stored scale instead of clearing
  // it.
  EXPECT_EQ(dlg.ScaleSelection(), -1);
  EXPECT_TRUE(dlg.m_strMidiDevices.empty());
  dlg.CopyTo(*options);
  EXPECT_EQ(options->GetScale(), "2122122");
}

TEST_F(OptionDialogsTest, SoundOptionsTenorNoteSpinsAndRangeChecks) {
  Write(install.File("scales.ini"), "Major: 2212221\r\n");
  CSoundOptionsDialog dlg;
  dlg.CopyFrom(*options, 6);
  dlg.OnInitDialog(install.Path() + "/Bells");
  // Tenor notes are held per number of bells; the spin edits the note for the bells shown, so 13
  // goes to 6 bells and 0 to 12 bells.
  dlg.OnTenorNoteSpin(13);
  EXPECT_EQ(dlg.TenorNoteSpin().strText, "a#");
  dlg.OnBellsSpin(12);
  EXPECT_EQ(dlg.TenorNoteSpin().nPos, options->GetTenorNote(12));
  dlg.OnTenorNoteSpin(0);
  EXPECT_EQ(dlg.TenorNoteSpin().strText, "A");
  dlg.CopyTo(*options);
  EXPECT_EQ(options->GetTenorNote(6), 13);
  EXPECT_EQ(options->GetTenorNote(12), 0);

  struct Case {
    const char* channel;
    const char* patch;
    int badBox;
    const char* message;
  };
  // Channel 1–16 and patch 1–128; the channel box is checked first and is box 0.
  const Case cases[] = {
      {"0", "1", 0, "Please enter an integer between 1 and 16."},
      {"16", "129", 1, "Please enter an integer between 1 and 128."},
      {"16", "128", -1, ""},
  };
  for (const Case& c : cases) {
    std::string message;
    int bad = -1;
    // The current blend and output are passed back unchanged, so nothing that waits for a restart
    // changes.
    const bool ok = dlg.OnOK(dlg.m_bSoftwareBlend, dlg.m_nOutput, c.channel, c.patch, &message, &bad);
    EXPECT_EQ(ok, c.badBox == -1) << c.channel << "/" << c.patch;
    if (!ok) {
      EXPECT_EQ(bad, c.badBox);
      EXPECT_EQ(message, c.message);
    }
  }
  // The values of the accepted row are the ones stored.
  EXPECT_EQ(dlg.m_nMidiChannel, 16);
  EXPECT_EQ(dlg.m_nMidiPatch, 128);
  EXPECT_TRUE(prompts.Texts().empty());  // nothing that needs a restart changed
}

TEST_F(OptionDialogsTest, SoundOptionsWarnOfChangesThatWaitForARestartAgainstEachShowing) {
  Write(install.File("scales.ini"), "Major: 2212221\r\n");
  options->SetSoftwareBlend(true);
  options->SetUseMidi(false);
  CSoundOptionsDialog dlg;
  dlg.CopyFrom(*options, 6);
  // The dialog starts with software blending on and output 0, not MIDI.
  dlg.OnInitDialog(install.Path() + "/Bells");
  std::string message;
  int bad = 0;
  // Turning blending off and choosing output 1 changes both settings, so both warnings appear,
  // blend first, each with a "Warning" caption and a warning icon.
  ASSERT_TRUE(dlg.OnOK(false, 1, "1", "1", &message, &bad));
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{kBlendRestartWarning, kOutputRestartWarning}));
  EXPECT_EQ(prompts.Requests()[0].caption, "Warning");
  EXPECT_EQ(prompts.Requests()[0].icon, PromptIcon::Warning);

  // Shown again after Apply: its own start values count.
  prompts.Clear();
  // A new OnInitDialog takes the values as they are now as its start values: the same choice again
  // warns of nothing, and turning only blending back on warns only of that.
  dlg.OnInitDialog(install.Path() + "/Bells");
  ASSERT_TRUE(dlg.OnOK(false, 1, "1", "1", &message, &bad));
  EXPECT_TRUE(prompts.Texts().empty());
  ASSERT_TRUE(dlg.OnOK(true, 1, "1", "1", &message, &bad));
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kBlendRestartWarning});
}
