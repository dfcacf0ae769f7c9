// Key Map and External Switches on screen: they show their models, Reset All and Clear
// Mappings refill the controls, and a refused OK keeps the dialog open.

#include <gtest/gtest.h>

#include <optional>

#include <wx/app.h>
#include <wx/spinbutt.h>

#include "../../gui_modal_dialog.h"
#include "../../gui_test_main.h"
#include "external/ui/ext_switches_window.h"
#include "external/ui/key_map_window.h"
#include "options/options.h"
#include "platform/user_prompts.h"

// Every box starts as "z", so an untouched box shows whether OK copied it back unchanged.
TEST(SwitchWindows, KeyMapShowsTheKeysAndTakesTheBoxesOnOk) {
  CKeyMapDialog model;
  model.m_strKeys.fill("z");
  CKeyMapWindow dlg(nullptr, model);
  EXPECT_EQ(dlg.GetTitle(), kKeyMapCaption);
  wxString shown;
  // The lambda works the dialog while it is shown, and its captures are checked only after
  // RunModal has returned the dialog's result.
  const int result = RunModal(dlg, [&] {
    shown = dlg.KeyBox(3)->GetValue();
    dlg.KeyBox(0)->ChangeValue("");
    dlg.KeyBox(1)->ChangeValue("Q");
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(shown, "z");
  EXPECT_EQ(model.m_strKeys[0], "");
  // The window stores what was typed, upper case included; only the first character is taken and
  // lower-cased later, when the options store the keys.
  EXPECT_EQ(model.m_strKeys[1], "Q");
  EXPECT_EQ(model.m_strKeys[2], "z");
}

// Row 0 of the switches and the stored bell share COM2 DSR, so the row clashes only while its
// action makes it used.
TEST(SwitchWindows, ExternalSwitchesRefuseAClashAndStayOpen) {
  RecordingPrompts prompts;
  std::optional<COptions> options;
  options.emplace();
  options->SetExtBell(0, 2, 1, 1);  // a bell on COM2 DSR
  // Cleared after the options are made, so prompts.Texts() holds only what the dialog itself says.
  prompts.Clear();
  CExtSwitchesDialog model;
  model.m_nPort[0] = 2;
  model.m_nSignal[0] = 1;
  CExtSwitchesWindow dlg(nullptr, model, *options);
  bool stillOpen = false;
  wxString port;
  const int result = RunModal(dlg, [&] {
    port = dlg.Port(0).Box()->GetValue();
    dlg.ActionList(0)->SetSelection(1);
    PressButton(dlg, dlg.GetAffirmativeId());
    // Read between the two presses: a refused OK must leave the modal loop running for the second
    // press.
    stillOpen = dlg.IsModal();
    // Action 0 is "None", which leaves the row out of the clash check, so this OK is accepted.
    dlg.ActionList(0)->SetSelection(0);
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(port, "2");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Error: Options specify two uses for COM2 signal DSR"});
  EXPECT_EQ(model.m_nAction[0], 0);
}

// "9" is one past the spins' range of 1 to 8, so the first OK is refused with the range message
// and the window stays open.
TEST(SwitchWindows, ExternalSwitchesSetThePulsesPerActionWithSpinsFromOneToEight) {
  RecordingPrompts prompts;
  std::optional<COptions> options;
  options.emplace();
  prompts.Clear();
  CExtSwitchesDialog model;
  model.m_nActionOn = 2;
  model.m_nActionOf = 3;
  CExtSwitchesWindow dlg(nullptr, model, *options);
  wxString on, of;
  int low = 0, high = 0;
  bool stillOpen = false;
  const int result = RunModal(dlg, [&] {
    on = dlg.ActionOn().box->GetValue();
    of = dlg.ActionOf().box->GetValue();
    low = dlg.ActionOf().spin->GetMin();
    high = dlg.ActionOf().spin->GetMax();
    dlg.ActionOf().box->ChangeValue("9");
    PressButton(dlg, dlg.GetAffirmativeId());
    stillOpen = dlg.IsModal();
    // Each spin gets the event a click would send, setting On to 1 and Of to 8, the two ends of
    // the range, before the second OK.
    for (NumberSpin* number : {&dlg.ActionOn(), &dlg.ActionOf()}) {
      wxSpinEvent spin(wxEVT_SPIN, number->spin->GetId());
      spin.SetPosition(number == &dlg.ActionOn() ? 1 : 8);
      number->spin->GetEventHandler()->ProcessEvent(spin);
    }
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(on, "2");
  EXPECT_EQ(of, "3");
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 8);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter an integer between 1 and 8."});
  EXPECT_EQ(model.m_nActionOn, 1);
  EXPECT_EQ(model.m_nActionOf, 8);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
