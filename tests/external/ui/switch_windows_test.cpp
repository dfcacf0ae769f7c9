// Key Map and External Switches on screen: they show their models, Reset All and Clear
// Mappings refill the controls, and a refused OK keeps the dialog open.

#include <gtest/gtest.h>

#include <optional>

#include <wx/app.h>

#include "../../gui_modal_dialog.h"
#include "../../gui_test_main.h"
#include "external/ui/ext_switches_window.h"
#include "external/ui/key_map_window.h"
#include "options/options.h"
#include "platform/user_prompts.h"

TEST(SwitchWindows, KeyMapShowsTheKeysAndTakesTheBoxesOnOk) {
  CKeyMapDialog model;
  model.m_strKeys.fill("z");
  CKeyMapWindow dlg(nullptr, model);
  EXPECT_EQ(dlg.GetTitle(), kKeyMapCaption);
  wxString shown;
  const int result = RunModal(dlg, [&] {
    shown = dlg.KeyBox(3)->GetValue();
    dlg.KeyBox(0)->ChangeValue("");
    dlg.KeyBox(1)->ChangeValue("Q");
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(shown, "z");
  EXPECT_EQ(model.m_strKeys[0], "");
  EXPECT_EQ(model.m_strKeys[1], "Q");
  EXPECT_EQ(model.m_strKeys[2], "z");
}

TEST(SwitchWindows, ExternalSwitchesRefuseAClashAndStayOpen) {
  RecordingPrompts prompts;
  std::optional<COptions> options;
  options.emplace();
  options->SetExtBell(0, 2, 1, 1);  // a bell on COM2 DSR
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
    stillOpen = dlg.IsModal();
    dlg.ActionList(0)->SetSelection(0);
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(port, "2");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Error: Options specify two uses for COM2 signal DSR"});
  EXPECT_EQ(model.m_nAction[0], 0);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
