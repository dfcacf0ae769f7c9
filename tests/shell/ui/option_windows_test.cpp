// The option dialogs on screen move values between their controls and their models, and keep
// themselves open while a number is refused. Each runs modally; the test acts from inside the
// modal loop as the user would, pressing the dialog's buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/app.h>
#include <wx/uiaction.h>

#include "../../gui_modal_dialog.h"
#include "../../platform/test_temp_dir.h"
#include "dialog_script.h"
#include "platform/folders.h"
#include "platform/midi_out.h"
#include "platform/user_prompts.h"
#include "shell/ui/ringing_options_window.h"
#include "shell/ui/screen_options_window.h"
#include "shell/ui/sound_options_window.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own install and user data folders through the program's folder globals, and a
// RecordingPrompts whose Texts() hold every message the dialogs would have shown, so a test can
// check the exact wording of a refusal.
class OptionWindowsTest : public ::testing::Test {
 protected:
  // The members install and user are built before this body runs, so their paths exist by the time
  // the globals point at them.
  OptionWindowsTest() {
    g_strInstallDir = install.Path();
    g_strUserDataDir = user.Path();
  }
  // The globals are cleared so that no later test goes on using the paths of this test's temporary
  // folders.
  ~OptionWindowsTest() override {
    g_strInstallDir.clear();
    g_strUserDataDir.clear();
  }
  // Binary mode keeps the "\r\n" line ends exactly as written; parent folders are made first, so
  // any depth of relative path works.
  void Write(const std::string& relative, const std::string& text) {
    const fs::path path = fs::path(install.Path()) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Screen options on two picture sets with their strike points, "Ropes" (70) chosen.
  CScreenOptionsDialog RopesChosen() {
    // The second number of a Params.txt is the set's strike point: Ropes gives 70 and Bells 100,
    // as the tests on the strike point box expect.
    Write("Bells/Pictures/Ropes/Params.txt", "0 70 5\r\n");
    Write("Bells/Pictures/Bells/Params.txt", "0 100 0\r\n");
    CScreenOptionsDialog model;
    model.m_strPictureSet = "Ropes";
    model.m_nTraceBells = 2;
    model.m_nPrinterFontSize = 12;
    return model;
  }
  TempDir install, user;
  RecordingPrompts prompts;
};

}  // namespace

TEST_F(OptionWindowsTest, RingingOptionsShowTheModelAndTakeTheSwitchesOnOk) {
  CRingingOptionsDialog model;
  model.m_nBells = 8;
  // Peal times are indexed by bells minus 3, so index 5 is the time for 8 bells; 190 minutes shows
  // as "03:10" (3 × 60 + 10).
  model.m_nPealTime[8 - 3] = 190;
  model.m_nAutoGoRows = -2;
  model.m_bTenorBehindDoubles = true;
  model.m_nCallChangeMode = 1;
  model.m_nManualCallChanges = 0;
  CRingingOptionsWindow dlg(nullptr, model);
  EXPECT_EQ(dlg.GetTitle(), kRingingOptionsCaption);
  wxString pealTime, bells;
  bool tenorBehind = false;
  // The values are read before anything is changed, and then Tenor Behind Doubles is unchecked, so
  // a false in the model after OK proves that OK copied the box back.
  const int result = RunModal(dlg, [&] {
    pealTime = dlg.PealTime().Box()->GetValue();
    bells = dlg.Bells().Box()->GetValue();
    tenorBehind = dlg.TenorBehindBox()->GetValue();
    dlg.TenorBehindBox()->SetValue(false);
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(pealTime, "03:10");
  EXPECT_EQ(bells, "8");
  EXPECT_TRUE(tenorBehind);
  EXPECT_FALSE(model.m_bTenorBehindDoubles);
  // The call change settings come back as they went in, because no control for them was touched.
  EXPECT_EQ(model.m_nCallChangeMode, 1);
  EXPECT_EQ(model.m_nManualCallChanges, 0);
}

TEST_F(OptionWindowsTest, ScreenOptionsListTheSetsAndRefuseANumberOutOfRange) {
  CScreenOptionsDialog model = RopesChosen();
  CScreenOptionsWindow dlg(nullptr, model);
  wxArrayString sets;
  wxString chosen, strike;
  bool stillOpen = false;
  const int result = RunModal(dlg, [&] {
    sets = dlg.PictureSets()->GetStrings();
    chosen = dlg.PictureSets()->GetStringSelection();
    strike = dlg.StrikePointBox()->GetValue();
    // 150 is outside 0 to 100, so OK is refused: the prompt is recorded and the dialog stays
    // modal, which stillOpen captures. Then 55 is accepted by the second OK.
    dlg.StrikePointBox()->ChangeValue("150");
    PressButton(dlg, dlg.GetAffirmativeId());
    stillOpen = dlg.IsModal();
    dlg.StrikePointBox()->ChangeValue("55");
    dlg.AnticlockwiseBox()->SetValue(true);
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  // The list holds exactly the folders RopesChosen wrote, in this order.
  EXPECT_EQ(sets, wxArrayString(2, std::array<const char*, 2>{"Bells", "Ropes"}.data()));
  EXPECT_EQ(chosen, "Ropes");
  EXPECT_EQ(strike, "70");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter an integer between 0 and 100."});
  EXPECT_EQ(model.m_nStrikePoint, 55);
  EXPECT_EQ(model.m_nTraceBells, 2);
  EXPECT_TRUE(model.m_bAnticlockwise);
}

// A number typed in the strike point is where its spin goes on from, and what is written for
// the set left when another set is chosen. Typed and clicked as the user does.
TEST_F(OptionWindowsTest, ScreenOptionsSpinsGoOnFromATypedNumber) {
  CScreenOptionsDialog model = RopesChosen();
  CScreenOptionsWindow dlg(nullptr, model);
  wxTextCtrl* box = dlg.StrikePointBox();
  wxSpinButton* spin = dlg.StrikePoint().spin;
  wxUIActionSimulator input;
  // Selecting all first makes the typed "40" replace the box's text rather than add to it.
  const auto typeInBox = [&] {
    box->SetFocus();
    box->SelectAll();
    input.Text("40");
  };
  const auto clickPlus = [&] {
    const wxRect rc = spin->GetScreenRect();
    // The click lands a quarter of the way down the spin button, on its upper half; the step after
    // it expects 40 to become 41.
    input.MouseMove(rc.x + rc.width / 2, rc.y + rc.height / 4);
    input.MouseClick();
  };
  wxString afterPlus, otherSet;
  // Each step waits for its condition and then acts. The box goes from 70, to 40 typed, to 41
  // after the click, to 40 typed again, and then Bells is chosen, which shows 100.
  DialogScript script(
      dlg, {{[&] { return box->GetValue() == "70" && box->IsShownOnScreen(); }, typeInBox},
            {[&] { return box->GetValue() == "40"; }, clickPlus},
            {[&] { return box->GetValue() != "40"; },
             [&] {
               afterPlus = box->GetValue();
               typeInBox();
             }},
            {[&] { return box->GetValue() == "40"; },
             [&] {
               // Another set chosen: the typed strike point is kept for the set left.
               dlg.PictureSets()->SetStringSelection("Bells");
               // Setting the selection from code runs no handler, so the combo box event is built
               // and processed by hand, as a user's choice would send it.
               wxCommandEvent chosen(wxEVT_COMBOBOX, dlg.PictureSets()->GetId());
               chosen.SetEventObject(dlg.PictureSets());
               dlg.PictureSets()->GetEventHandler()->ProcessEvent(chosen);
               otherSet = box->GetValue();
               dlg.EndModal(wxID_CANCEL);
             }}});
  EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(afterPlus, "41");
  EXPECT_EQ(otherSet, "100");
  // The strike point kept for Ropes is read from the user data folder, not the install folder the
  // test wrote it to.
  std::ifstream params(fs::path(user.Path()) / "Bells/Pictures/Ropes/Params.txt");
  int first = 0, strike = 0;
  params >> first >> strike;
  EXPECT_EQ(strike, 40);
}

// Picture sets are folders: the list spells them as the file system does, and the set chosen
// is kept in the file system's own bytes.
TEST_F(OptionWindowsTest, ScreenOptionsSpellThePictureSetsAsTheFileSystemDoes) {
  // These are the raw UTF-8 bytes of the two folder names; further down they are compared with the
  // same names given as Unicode escapes.
  const std::string umlaut = "T\xc3\xbcrme";
  const std::string cyrillic = "\xd0\xa7\xd0\xb0\xd1\x81\xd0\xbe\xd0\xb2\xd0\xbd\xd1\x8f";
  CScreenOptionsDialog model = RopesChosen();
  Write("Bells/Pictures/" + umlaut + "/Params.txt", "0 60 5\r\n");
  Write("Bells/Pictures/" + cyrillic + "/Params.txt", "0 80 5\r\n");
  model.m_strPictureSet = umlaut;
  CScreenOptionsWindow dlg(nullptr, model);
  wxArrayString sets;
  wxString chosen;
  const int result = RunModal(dlg, [&] {
    sets = dlg.PictureSets()->GetStrings();
    chosen = dlg.PictureSets()->GetStringSelection();
    // The list holds Bells, Ropes and the two new sets, so index 3 is the second new set; choosing
    // it must store its bytes and its strike point of 80.
    dlg.PictureSets()->SetSelection(3);
    wxCommandEvent picked(wxEVT_COMBOBOX, dlg.PictureSets()->GetId());
    picked.SetEventObject(dlg.PictureSets());
    dlg.PictureSets()->GetEventHandler()->ProcessEvent(picked);
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_EQ(sets[2], wxString::FromUTF8("T\u00fcrme"));
  EXPECT_EQ(sets[3], wxString::FromUTF8("\u0427\u0430\u0441\u043e\u0432\u043d\u044f"));
  EXPECT_EQ(chosen, sets[2]);
  EXPECT_EQ(model.m_strPictureSet, cyrillic);
  EXPECT_EQ(model.m_nStrikePoint, 80);
}

// The ringers' pictures are folders too: each bell's list spells them as the file system does.
TEST_F(OptionWindowsTest, MovingRingersSpellTheFoldersAsTheFileSystemDoes) {
  fs::create_directories(fs::path(install.Path()) / "Bells/Pictures" / g_strPictureSet /
                         "L\xc3\xa4uter");
  CMRConfigDialog model;
  CMRConfigWindow dlg(nullptr, model);
  wxString offered;
  RunModal(dlg, [&] {
    // The count is checked first, so an empty list gives an empty string instead of reading entry
    // 0.
    offered = dlg.BellBox(0)->GetCount() > 0 ? dlg.BellBox(0)->GetString(0) : wxString();
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(offered, wxString::FromUTF8("L\u00e4uter"));
}

TEST_F(OptionWindowsTest, SoundOptionsApplyClosesAsOkWithItsFlag) {
  // Each line of scales.ini is a name and its interval pattern, so the model's "2122122" should be
  // shown as "Minor".
  Write("scales.ini", "Major: 2212221\r\nMinor: 2122122\r\n");
  RecordingMidiOut midi({"Synth"});
  CSoundOptionsDialog model;
  model.m_strScale = "2122122";
  model.m_nOutput = 0;
  model.m_nMidiChannel = 1;
  model.m_nMidiPatch = 14;
  CSoundOptionsWindow dlg(nullptr, model);
  wxString scale;
  bool stillOpen = false;
  const int result = RunModal(dlg, [&] {
    scale = dlg.Scales()->GetStringSelection();
    // Channel 17 is refused, so Apply leaves the dialog open. Channel 16 with Mono then lets Apply
    // close it as OK, with m_bApply set.
    dlg.ChannelBox()->ChangeValue("17");
    PressButton(dlg, dlg.ApplyButton()->GetId());
    stillOpen = dlg.IsModal();
    dlg.ChannelBox()->ChangeValue("16");
    dlg.MonoBox()->SetValue(true);
    PressButton(dlg, dlg.ApplyButton()->GetId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(scale, "Minor");
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(model.m_bApply);
  EXPECT_TRUE(model.m_bMonoSound);
  EXPECT_EQ(model.m_nMidiChannel, 16);
}

TEST_F(OptionWindowsTest, SoundOptionsNameTheSoundCardAndWarnInTheSameWords) {
  Write("scales.ini", "Major: 2212221\r\n");
  RecordingMidiOut midi({"Synth"});
  CSoundOptionsDialog model;
  model.m_nOutput = 1;  // MIDI stored
  model.m_nMidiChannel = 1;
  model.m_nMidiPatch = 1;
  CSoundOptionsWindow dlg(nullptr, model);
  wxString label;
  const int result = RunModal(dlg, [&] {
    label = dlg.RecordedButton()->GetLabelText();
    // Switching from the stored MIDI output to the sound card is what brings up the restart
    // warning on Apply; the dialog still closes as OK.
    dlg.RecordedButton()->SetValue(true);
    PressButton(dlg, dlg.ApplyButton()->GetId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(label, "Use the sound card for bell sounds");
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{
                "Warning: the change to 'Use the sound card or MIDI for bell sounds'\n"
                "will not take effect until you save options and restart Vesk"}));
}

TEST_F(OptionWindowsTest, MovingRingersOffersEachBellTheFolders) {
  // The folders are made in reverse order; the list still puts "Ringer 1" at index 0, as the
  // selection on bell 4 relies on.
  for (const char* name : {"Ringer 2", "Ringer 1"})
    fs::create_directories(fs::path(install.Path()) / "Bells/Pictures" / g_strPictureSet / name);
  CMRConfigDialog model;
  model.m_strBellPicture.fill("Ringer 2");
  CMRConfigWindow dlg(nullptr, model);
  wxString first;
  unsigned entries = 0;
  const int result = RunModal(dlg, [&] {
    // Bell 15's box is asked too, so the folders are offered to the last bell as well as the
    // first.
    entries = dlg.BellBox(15)->GetCount();
    first = dlg.BellBox(0)->GetStringSelection();
    dlg.BellBox(4)->SetSelection(0);
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(entries, 2u);
  EXPECT_EQ(first, "Ringer 2");
  EXPECT_TRUE(model.m_bChanged);
  EXPECT_EQ(model.m_strBellPicture[4], "Ringer 1");
  // Bell 5's picture is untouched, so only the changed bell moves away from the value that fill
  // gave every bell.
  EXPECT_EQ(model.m_strBellPicture[5], "Ringer 2");
}
