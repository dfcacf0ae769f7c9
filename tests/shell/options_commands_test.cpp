// The Options menu's traffic: what each command copies into its dialog, what it stores on OK
// and not on Cancel, and which hints, re-loads and re-connections follow.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../options/options_fixture.h"
#include "../ringing/doc_fixture.h"
#include "external/ext_bells_dialog.h"
#include "external/ext_switches_dialog.h"
#include "external/key_map_dialog.h"
#include "resources/command_ids.h"
#include "ringing/doc_file_links.h"
#include "shell/options_commands.h"
#include "shell/ringing_options_dialog.h"
#include "shell/screen_options_dialog.h"
#include "shell/sound_options_dialog.h"

namespace {

// Each dialog answers from a script: the test's function edits the model as a user would and
// says whether the dialog ended with OK.
class ScriptedOptionDialogs : public IOptionDialogs {
 public:
  // Registers itself as the dialogs used by the options commands while it lives. Each Run method
  // hands the dialog to its script, and every script answers Cancel until a test replaces it.
  ScriptedOptionDialogs() { SetOptionDialogs(this); }
  ~ScriptedOptionDialogs() override { SetOptionDialogs(nullptr); }
  bool RunRingingOptions(CRingingOptionsDialog& d) override { return ringing(d); }
  // OnInitDialog runs before the script, so the set list and the strike point are loaded as in a
  // real showing.
  bool RunScreenOptions(CScreenOptionsDialog& d) override {
    d.OnInitDialog();
    return screen(d);
  }
  bool RunSoundOptions(CSoundOptionsDialog& d) override {
    // Showings are counted, so a test can see the command show the dialog again after Apply.
    ++soundShowings;
    return sound(d);
  }
  bool RunKeyMap(CKeyMapDialog& d) override { return keyMap(d); }
  bool RunExternalBells(CExtConnectionsDialog& d, const COptions&) override {
    ++bellsShowings;
    return bells(d);
  }
  bool RunExternalSwitches(CExtSwitchesDialog& d, const COptions&) override { return switches(d); }
  std::function<bool(CRingingOptionsDialog&)> ringing = [](CRingingOptionsDialog&) { return false; };
  std::function<bool(CScreenOptionsDialog&)> screen = [](CScreenOptionsDialog&) { return false; };
  std::function<bool(CSoundOptionsDialog&)> sound = [](CSoundOptionsDialog&) { return false; };
  std::function<bool(CKeyMapDialog&)> keyMap = [](CKeyMapDialog&) { return false; };
  std::function<bool(CExtSwitchesDialog&)> switches = [](CExtSwitchesDialog&) { return false; };
  std::function<bool(CExtConnectionsDialog&)> bells = [](CExtConnectionsDialog&) { return false; };
  int soundShowings = 0;
  int bellsShowings = 0;
};

// Records each ApplyConfiguration call's argument, whether the data ports are restarted, in call
// order.
class RecordingConnections : public IDocConnections {
 public:
  RecordingConnections() { SetDocConnections(this); }
  ~RecordingConnections() override { SetDocConnections(nullptr); }
  void ResetFilters() override {}
  void ApplyConfiguration(bool restartData) override { applied.push_back(restartData); }
  std::vector<bool> applied;
};

// Records each help id set and returns the one before it, starting from 7, so a test can see a
// command put back the id it found.
class RecordingMainWindow : public IDocMainWindow {
 public:
  RecordingMainWindow() { SetDocMainWindow(this); }
  ~RecordingMainWindow() override { SetDocMainWindow(nullptr); }
  void SetCaption(const std::string&) override {}
  int SetHelpId(int id) override {
    ids.push_back(id);
    // After the swap, m_id holds the new id and id holds the previous one, which is returned.
    std::swap(id, m_id);
    return id;
  }
  std::vector<int> ids;

 private:
  int m_id = 7;
};

class OptionsCommandsTest : public DocTest {
 protected:
  // Adds Grandsire Doubles to the collection and builds one composition on it and one on kPB, then
  // clears the hints that setup caused so tests count only their own.
  OptionsCommandsTest() {
    CMethod grandsire = GrandsireDoubles();
    const int doubles = coll().AddMethod(grandsire, false);
    kDoubles = AddComp("p", {doubles}, 0, "Doubles");
    kMinor = AddComp("p", {kPB}, 0, "Minor");
    view.hints.clear();
  }
  // Only options and sound hints are kept, each with its second value, so other hints do not
  // disturb the comparisons.
  std::vector<std::pair<long, uintptr_t>> OptionHints() const {
    std::vector<std::pair<long, uintptr_t>> hints;
    for (const auto& h : view.hints)
      if (h.first == HINT_OPTIONS_CHANGED || h.first == HINT_SOUND_CHANGED) hints.push_back(h);
    return hints;
  }
  COptions& options() { return doc->m_options; }

  ScriptedOptionDialogs dialogs;
  RecordingConnections connections;
  RecordingMainWindow frame;
  ScriptedOptionsFileDialogs files;
  int kDoubles = -1, kMinor = -1;
};

using Hints = std::vector<std::pair<long, uintptr_t>>;

}  // namespace

TEST_F(OptionsCommandsTest, RingingOptionsCopyInAndStoreBackOnOkOnly) {
  options().SetHandstrokeGap(0.35f);
  options().SetAutoGoRows(-3);
  options().SetPealTime(8, 200);
  CRingingOptionsDialog seen;
  dialogs.ringing = [&](CRingingOptionsDialog& d) {
    // The copy is taken before any edit, so it holds exactly what the command put into the dialog.
    seen = d;
    d.OnBellsSpin(8);
    d.OnPealTimeSpin(100);
    d.m_bNonConducted = true;
    return false;
  };
  RunOptionsCommand(ID_OPTIONS_RINGING, *doc);
  EXPECT_EQ(seen.m_nBells, doc->m_nBells);
  // The 0.35 gap reaches the dialog truncated to 3 tenths.
  EXPECT_EQ(seen.m_nHandstrokeGapTenths, 3);
  EXPECT_EQ(seen.m_nPealTime[8 - 3], 200);
  // Cancel: nothing stored, nothing told.
  EXPECT_EQ(options().GetPealTime(8), 200);
  EXPECT_FALSE(options().GetNonConducted());
  EXPECT_TRUE(OptionHints().empty());

  dialogs.ringing = [](CRingingOptionsDialog& d) {
    d.OnBellsSpin(8);
    d.OnPealTimeSpin(100);
    d.m_bNonConducted = true;
    d.m_nCallChangeMode = 2;
    d.m_nManualCallChanges = 1;
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_RINGING, *doc);
  EXPECT_EQ(options().GetPealTime(8), 100);
  EXPECT_TRUE(options().GetNonConducted());
  EXPECT_EQ(options().GetCallChangeMode(), 2);
  EXPECT_TRUE(options().GetManualCallChanges());
  // The gap and the automatic Go were not touched: they stay exactly as they were.
  EXPECT_EQ(options().GetHandstrokeGap(), 0.35f);
  EXPECT_EQ(options().GetAutoGoRows(), -3);
  // One options hint with value 0, and only on OK.
  EXPECT_EQ(OptionHints(), (Hints{{HINT_OPTIONS_CHANGED, 0}}));
  EXPECT_EQ(doc->m_nBells, 6);  // the dialog's number of bells is not rung

  dialogs.ringing = [](CRingingOptionsDialog& d) {
    d.OnGapSpin(12);
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_RINGING, *doc);
  // Once the gap spin is used its value is stored: 12 tenths gives 1.2.
  EXPECT_FLOAT_EQ(options().GetHandstrokeGap(), 1.2f);
}

// With the tenor behind, a Doubles selection is rung on 6 bells; toggling the option on OK moves
// it to 5 and back to 6.
TEST_F(OptionsCommandsTest, TenorBehindDoublesSetsTheBellsOfADoublesSelectionWhenStill) {
  options().SetTenorBehindDoubles(true);
  Choose(kDoubles);
  ASSERT_EQ(doc->m_nBells, 6);
  auto toggle = [](CRingingOptionsDialog& d) {
    d.m_bTenorBehindDoubles = !d.m_bTenorBehindDoubles;
    return true;
  };
  dialogs.ringing = toggle;
  RunOptionsCommand(ID_OPTIONS_RINGING, *doc);
  EXPECT_FALSE(options().GetTenorBehindDoubles());
  EXPECT_EQ(doc->m_nBells, 5);
  RunOptionsCommand(ID_OPTIONS_RINGING, *doc);
  EXPECT_EQ(doc->m_nBells, 6);

  // While ringing only the option changes.
  doc->m_actions.m_bRinging = true;
  RunOptionsCommand(ID_OPTIONS_RINGING, *doc);
  EXPECT_FALSE(options().GetTenorBehindDoubles());
  EXPECT_EQ(doc->m_nBells, 6);
  doc->m_actions.m_bRinging = false;

  // A Minor selection keeps its bells.
  Choose(kMinor, kPB);
  RunOptionsCommand(ID_OPTIONS_RINGING, *doc);
  EXPECT_EQ(doc->m_nBells, 6);
}

TEST_F(OptionsCommandsTest, ScreenOptionsStoreWriteTheStrikePointHintThePicturesAndPan) {
  const std::string params = install.Path() + "/Bells/Pictures/Set/Params.txt";
  std::filesystem::create_directories(std::filesystem::path(params).parent_path());
  std::ofstream(params, std::ios::binary) << "0 75 1\r\n";
  options().SetPictureSet("Set");
  options().SetRingerPicture(2, "Kept");
  doc->SetLeadManualBell(3);
  sound.pans.clear();

  // The default script cancels: no hint and no pan.
  RunOptionsCommand(ID_OPTIONS_SCREEN, *doc);  // Cancel
  EXPECT_TRUE(OptionHints().empty());
  EXPECT_TRUE(sound.pans.empty());

  // The strike point shown comes from the set's parameters file, and a ringer picture edited
  // without setting pictures up is not stored.
  dialogs.screen = [](CScreenOptionsDialog& d) {
    EXPECT_EQ(d.m_nStrikePoint, 75);
    d.m_nStrikePoint = 60;
    d.m_bAnticlockwise = true;
    d.m_strRingerPicture[2] = "not set up";
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_SCREEN, *doc);
  EXPECT_TRUE(options().GetAnticlockwise());
  EXPECT_EQ(options().GetRingerPicture(2), "Kept");
  EXPECT_EQ(OptionHints(), (Hints{{HINT_OPTIONS_CHANGED, 0}}));
  // Each OK pans the sound; pans records 3, the lead manual bell set above.
  EXPECT_EQ(sound.pans, std::vector<int>{3});
  std::ifstream in(user.Path() + "/Bells/Pictures/Set/Params.txt", std::ios::binary);
  // The new point is written to the user copy in the rewritten form: first number, CR LF, new
  // point, rest.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0\r\n60 1\r\n");

  view.hints.clear();
  dialogs.screen = [](CScreenOptionsDialog& d) {
    std::array<std::string, kRingerPictures> pictures;
    pictures.fill("Set up");
    d.TakeRingerPictures(pictures);
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_SCREEN, *doc);
  EXPECT_EQ(options().GetRingerPicture(2), "Set up");
  // Pictures handed in through TakeRingerPictures are stored, and the options hint then carries 1
  // instead of 0.
  EXPECT_EQ(OptionHints(), (Hints{{HINT_OPTIONS_CHANGED, 1}}));
}

TEST_F(OptionsCommandsTest, SoundOptionsApplyStoresAndShowsAgainAsLeft) {
  options().SetMonoSound(false);
  options().SetMidiPatch(14);
  int showing = 0;
  dialogs.sound = [&](CSoundOptionsDialog& d) {
    ++showing;
    // The first showing ends with Apply: OK with m_bApply set stores the options and brings the
    // dialog back.
    if (showing == 1) {
      EXPECT_EQ(d.m_nBells, doc->m_nBells);
      d.m_bMonoSound = true;
      d.m_bApply = true;
      return true;
    }
    // Shown again with the members as they were left; this Cancel keeps what Apply stored.
    EXPECT_TRUE(d.m_bMonoSound);
    EXPECT_FALSE(d.m_bApply);
    d.m_nMidiPatch = 99;
    return false;
  };
  RunOptionsCommand(ID_OPTIONS_SOUND, *doc);
  EXPECT_EQ(dialogs.soundShowings, 2);
  EXPECT_TRUE(options().GetMonoSound());
  EXPECT_EQ(options().GetMidiPatch(), 14);
  // Only one sound hint over both showings: the Apply, not the Cancel.
  EXPECT_EQ(OptionHints(), (Hints{{HINT_SOUND_CHANGED, 0}}));

  view.hints.clear();
  dialogs.sound = [](CSoundOptionsDialog& d) {
    // Output 1 stores MIDI use.
    d.m_nOutput = 1;
    d.m_strScale = "2122122";
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_SOUND, *doc);
  EXPECT_EQ(dialogs.soundShowings, 3);
  EXPECT_TRUE(options().GetUseMidi());
  EXPECT_EQ(options().GetScale(), "2122122");
  EXPECT_EQ(OptionHints(), (Hints{{HINT_SOUND_CHANGED, 0}}));
}

TEST_F(OptionsCommandsTest, OpenOptionFileCancelledStillHintsAndRestartsThePorts) {
  options().SetTenorBehindDoubles(false);
  Choose(kDoubles);
  ASSERT_EQ(doc->m_nBells, 5);
  // An option file that puts the tenor behind.
  {
    COptions other;
    other.SetTenorBehindDoubles(true);
    ASSERT_TRUE(other.SaveAs(user.File("Options/behind.opf")));
  }
  // The current options are saved, so the command has no unsaved options to ask about.
  ASSERT_TRUE(options().SaveAs(user.File("Options/mine.opf")));  // nothing to ask about
  prompts.Clear();
  files.answers = {std::nullopt};  // cancelled
  RunOptionsCommand(ID_OPTIONS_OPEN, *doc);
  // Even with the file dialog cancelled, both hints follow and the configuration is applied with a
  // data-port restart.
  EXPECT_EQ(OptionHints(), (Hints{{HINT_OPTIONS_CHANGED, 1}, {HINT_SOUND_CHANGED, 0}}));
  EXPECT_EQ(connections.applied, std::vector<bool>{true});
  // The file dialog's help id is set first, then 7, the id returned by that call, is put back.
  EXPECT_EQ(frame.ids, (std::vector<int>{28678, 7}));  // the file dialog's help, then back
  EXPECT_EQ(doc->m_nBells, 5);

  files.answers = {user.File("Options/behind.opf")};
  RunOptionsCommand(ID_OPTIONS_OPEN, *doc);
  EXPECT_TRUE(options().GetTenorBehindDoubles());
  // The loaded file puts the tenor behind, so the Doubles selection moves to 6 bells, and the
  // ports are restarted again.
  EXPECT_EQ(doc->m_nBells, 6);
  EXPECT_EQ(connections.applied, (std::vector<bool>{true, true}));
}

TEST_F(OptionsCommandsTest, WithoutDialogsTheDialogCommandsDoNothing) {
  SetOptionDialogs(nullptr);
  // With no dialogs registered, dialog commands are still reported as handled but do nothing,
  // while a command that is not an Options command returns false.
  EXPECT_TRUE(RunOptionsCommand(ID_OPTIONS_RINGING, *doc));
  EXPECT_TRUE(view.hints.empty());
  EXPECT_TRUE(RunOptionsCommand(ID_OPTIONS_EXTERNAL_BELLS, *doc));
  EXPECT_EQ(dialogs.bellsShowings, 0);
  EXPECT_TRUE(view.hints.empty());
  EXPECT_FALSE(RunOptionsCommand(ID_EDIT_ADD_METHOD, *doc));
  // Puts the scripted dialogs back as the registered ones.
  SetOptionDialogs(&dialogs);
}

TEST_F(OptionsCommandsTest, KeyboardMappingsStoreTheKeysAndTellNobody) {
  dialogs.keyMap = [](CKeyMapDialog& d) {
    EXPECT_EQ(d.m_strKeys[9], "g");
    d.m_strKeys[0].clear();
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_KEYBOARD, *doc);
  // Clearing a key's text stores the key as the null character; key mappings bring no hint and no
  // reapply.
  EXPECT_EQ(options().GetKey(0), '\0');
  EXPECT_TRUE(view.hints.empty());
  EXPECT_TRUE(connections.applied.empty());
}

TEST_F(OptionsCommandsTest, ExternalSwitchesStoreAndBringThePortsIntoLine) {
  RunOptionsCommand(ID_OPTIONS_EXTERNAL_SWITCHES, *doc);  // Cancel
  EXPECT_TRUE(connections.applied.empty());
  EXPECT_TRUE(OptionHints().empty());
  dialogs.switches = [](CExtSwitchesDialog& d) {
    d.OnPortSpin(1, 3);
    d.m_nAction[1] = 2;
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_EXTERNAL_SWITCHES, *doc);
  EXPECT_EQ(options().GetExtSwitch(1).nPort, 3);
  EXPECT_EQ(options().GetExtSwitch(1).nAction, 2);
  // Switches are applied without restarting the data ports and bring one options hint with value
  // 0.
  EXPECT_EQ(connections.applied, std::vector<bool>{false});
  EXPECT_EQ(OptionHints(), (Hints{{HINT_OPTIONS_CHANGED, 0}}));
}

TEST_F(OptionsCommandsTest, ExternalBellsStoreApplyAndGiveEveryBellBackOnOkOnly) {
  prompts.Clear();
  options().SetSensorDelay(3, 50);
  options().SetSensorsActiveHigh(true);
  dialogs.bells = [](CExtConnectionsDialog& d) {
    EXPECT_EQ(d.m_nDelay[3], 50);
    d.OnResetMappings();
    d.m_nDelay[3] = 7;
    return false;
  };
  // On Cancel neither the mapping reset nor the delay change reaches the options, and nothing is
  // applied or hinted.
  RunOptionsCommand(ID_OPTIONS_EXTERNAL_BELLS, *doc);  // Cancel
  EXPECT_EQ(options().GetSensorDelay(3), 50);
  EXPECT_EQ(options().GetExtBell(0).nMapTo, 0);
  EXPECT_TRUE(connections.applied.empty());
  EXPECT_TRUE(view.hints.empty());

  // A zero countdown makes the second bell a person's bell; OK gives every person's bell back,
  // which adds a person-bells hint before the options hint.
  doc->m_nPersonCountdown[1] = 0;  // a person rings the second
  ASSERT_TRUE(doc->IsPersonBell(1));
  dialogs.bells = [](CExtConnectionsDialog& d) {
    d.OnPortSpin(0, 2);
    d.OnSignalSpin(0, 4);
    d.OnMapToSpin(0, 5);
    d.m_nRingOn = 2;
    d.m_nRingOf = 3;
    d.m_nDebounce = 35;
    d.m_bActiveHigh = false;
    d.m_nTrebleClapper = 12;
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_EXTERNAL_BELLS, *doc);
  // The port, signal and map-to spins for bell 0 become its ExtBellInput in that order: 2, 4, 5.
  EXPECT_EQ(options().GetExtBell(0), (ExtBellInput{2, 4, 5}));
  EXPECT_EQ(options().GetBellPulseRatio(), (PulseRatio{2, 3}));
  EXPECT_EQ(options().GetDebounceTime(), 35);
  EXPECT_FALSE(options().GetSensorsActiveHigh());
  EXPECT_EQ(options().GetTrebleDoubleClapper(), 12);
  // No delay changed, so the ports are applied without a data restart; every person's bell was at
  // handstroke, so no warning appears.
  EXPECT_EQ(connections.applied, std::vector<bool>{false});  // no delay changed
  EXPECT_TRUE(prompts.Texts().empty());                      // every bell at handstroke
  EXPECT_FALSE(doc->IsPersonBell(1));
  std::vector<long> hints;
  for (const auto& h : view.hints) hints.push_back(h.first);
  EXPECT_EQ(hints, (std::vector<long>{HINT_PERSON_BELLS_CHANGED, HINT_OPTIONS_CHANGED}));

  // A changed delay restarts the data ports, so that an interface is sent it; a person's bell
  // left at backstroke brings the warning.
  doc->m_nPersonCountdown[2] = 0;
  doc->m_bHandstrokeNext[2] = false;
  dialogs.bells = [](CExtConnectionsDialog& d) {
    d.m_nDelay[3] += 1;
    return true;
  };
  RunOptionsCommand(ID_OPTIONS_EXTERNAL_BELLS, *doc);
  EXPECT_EQ(options().GetSensorDelay(3), 51);
  // The changed delay makes this apply restart the data ports.
  EXPECT_EQ(connections.applied, (std::vector<bool>{false, true}));
  ASSERT_EQ(prompts.Requests().size(), 1u);
  const PromptRequest box = prompts.Requests()[0];
  EXPECT_EQ(box.text,
            "Warning: If bells are up, set them and then \npress 'Reset' button or F4 before continuing.");
  EXPECT_EQ(box.caption, "Warning");
  EXPECT_EQ(box.icon, PromptIcon::Warning);
  EXPECT_FALSE(doc->IsPersonBell(2));
}

// Apply in Sensor Delays ends External Bells with OK: everything is stored and applied, and
// the dialog is shown again with what was stored, until it ends otherwise.
TEST_F(OptionsCommandsTest, ExternalBellsShowAgainAfterAnApplyOfSensorDelays) {
  // The first showing applies 40 to every sensor delay and hands the delays back, which marks the
  // delays dialog to be reopened and ends External Bells with OK. The second showing sees 40 and
  // cancels.
  dialogs.bells = [this](CExtConnectionsDialog& d) {
    if (dialogs.bellsShowings == 1) {
      CConcentratorDelaysDialog delays = d.SensorDelays();
      std::array<std::string, kSensorDelays> typed;
      typed.fill("40");
      std::string message;
      EXPECT_TRUE(delays.OnApply(typed, "0", "0", true, &message));
      d.TakeSensorDelays(delays);
      EXPECT_TRUE(d.m_bReopenDelays);
      return true;
    }
    EXPECT_EQ(d.m_nDelay[0], 40);
    d.m_bReopenDelays = false;  // as the window does when it shows Sensor Delays again
    d.m_nDelay[0] = 99;
    return false;  // this Cancel keeps what Apply stored
  };
  RunOptionsCommand(ID_OPTIONS_EXTERNAL_BELLS, *doc);
  EXPECT_EQ(dialogs.bellsShowings, 2);
  EXPECT_EQ(options().GetSensorDelay(0), 40);
  EXPECT_TRUE(options().GetApplyDelays());
  // Both showings bring one applied configuration with a data restart and one options hint; the
  // Cancel keeps 40 rather than 99.
  EXPECT_EQ(connections.applied, std::vector<bool>{true});
  EXPECT_EQ(OptionHints(), (Hints{{HINT_OPTIONS_CHANGED, 0}}));
}
