// The key map and external switches dialogs' logic: what they show of the options, the port
// check shared with the external bells, and what OK stores.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../options/options_fixture.h"
#include "external/ext_switches_dialog.h"
#include "external/key_map_dialog.h"
#include "external/port_discovery.h"
#include "external/port_use_check.h"
#include "platform/fake_serial_port.h"

namespace {

class SwitchDialogsTest : public OptionsFixture {
 protected:
  SwitchDialogsTest() {
    std::optional<RecordingPrompts> quiet(std::in_place);
    options.emplace();
  }
  std::optional<COptions> options;
};

}  // namespace

TEST(PortUseCheck, OneUsePerLineAndNoPortOfBothKinds) {
  struct Input {
    int port, signal;
  };
  struct Case {
    const char* what;
    std::vector<Input> stored;
    std::vector<Input> dialog;
    std::string message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"two lines of one port", {}, {{1, 2}, {1, 1}}, ""},
      {"one line twice", {}, {{1, 2}, {1, 2}}, "Error: Options specify two uses for COM1 signal CTS"},
      {"RI named for line 3", {}, {{4, 3}, {4, 3}}, "Error: Options specify two uses for COM4 signal RI"},
      {"data then a line", {}, {{2, 4}, {2, 1}},
       "Error: Options specify COM2 has both control and data signals."},
      {"a line then data", {}, {{2, 0}, {2, 4}},
       "Error: Options specify COM2 has both control and data signals."},
      {"data twice is one interface", {}, {{3, 4}, {3, 4}}, ""},
      {"a stored line clashes", {{2, 1}}, {{2, 4}},
       "Error: Options specify COM2 has both control and data signals."},
      {"a stored line used again", {{5, 0}}, {{5, 0}},
       "Error: Options specify two uses for COM5 signal RLSD"},
      {"stored clashes among themselves are not the dialog's", {{6, 1}, {6, 1}}, {{7, 1}}, ""},
  };
  for (const Case& c : cases) {
    CPortUseCheck check;
    for (const Input& in : c.stored) check.Mark(in.port, in.signal);
    std::string message;
    bool ok = true;
    for (const Input& in : c.dialog) ok = ok && check.Add(in.port, in.signal, &message);
    EXPECT_EQ(ok, c.message.empty()) << c.what;
    EXPECT_EQ(ok ? std::string() : message, c.message) << c.what;
  }
}

TEST_F(SwitchDialogsTest, KeyMapStoresFirstCharactersEmptiedKeysAsNothingAndResets) {
  CKeyMapDialog dlg;
  dlg.CopyFrom(*options);
  EXPECT_EQ(dlg.m_strKeys[0], "a");  // Bob, lower-cased by the store
  EXPECT_EQ(dlg.m_strKeys[5], "j");
  dlg.m_strKeys[0] = "";          // Bob emptied: no key calls a bob
  dlg.m_strKeys[1] = "Zq";        // only the first character counts, lower-cased
  dlg.m_strKeys[2] = "j";         // the same key twice is the user's choice
  dlg.m_strKeys[3] = "\x02";      // Ctrl+B keeps its own action
  dlg.m_strKeys[4] = "\t";
  dlg.m_strKeys[6] = "\xe9";      // a key of a national keyboard
  dlg.CopyTo(*options);
  EXPECT_EQ(options->GetKey(0), '\0');
  EXPECT_EQ(options->GetKey(3), '\0');
  EXPECT_EQ(options->GetKey(4), '\0');
  EXPECT_EQ(options->GetKey(6), '\xe9');
  EXPECT_EQ(options->KeyToAction('\x02'), kKeyActions);
  EXPECT_EQ(options->KeyToAction('a'), 34);
  EXPECT_EQ(options->GetKey(1), 'z');
  EXPECT_EQ(options->GetKey(2), 'j');
  dlg.CopyFrom(*options);
  EXPECT_EQ(dlg.m_strKeys[0], "");

  dlg.OnResetAll();
  std::string keys;
  for (const std::string& k : dlg.m_strKeys) keys += k;
  EXPECT_EQ(keys, "a;xypjfrug.12345678lkdwq><s");
  EXPECT_STREQ(kKeyFunctions[26].caption, "Striking Review");
}

TEST_F(SwitchDialogsTest, SwitchesShowTheirRowsAndRefuseClashesWithTheStoredBells) {
  options->SetExtSwitch(0, 1, 2, 1);
  options->SetExtBell(0, 1, 2, 1);  // a bell on COM1 CTS
  options->SetSwitchPulseRatio(2, 3);
  CExtSwitchesDialog dlg;
  dlg.CopyFrom(*options);
  EXPECT_EQ(dlg.PortSpin(0).strText, "1");
  EXPECT_EQ(dlg.PortSpin(1).strText, "");
  EXPECT_EQ(dlg.SignalSpin(0).strText, "CTS");
  EXPECT_EQ(dlg.m_nActionOn, 2);

  std::string message;
  std::array<int, kExtSwitchRows> actions{1, 0, 0, 0};
  EXPECT_FALSE(dlg.OnOK(actions, "1", "1", *options, &message));
  EXPECT_EQ(message, "Error: Options specify two uses for COM1 signal CTS");
  // With the action "None" the row is not used, so not checked.
  actions[0] = 0;
  EXPECT_TRUE(dlg.OnOK(actions, "1", "2", *options, &message));
  // A bell on a port with no Map To is not used either.
  options->SetExtBell(0, 1, 2, 0);
  actions[0] = 1;
  EXPECT_TRUE(dlg.OnOK(actions, "1", "2", *options, &message));

  EXPECT_FALSE(dlg.OnOK(actions, "0", "2", *options, &message));
  EXPECT_EQ(message, "Please enter an integer between 1 and 8.");
  EXPECT_FALSE(dlg.OnOK(actions, "1", "9", *options, &message));

  dlg.OnPortSpin(2, 5);
  dlg.OnSignalSpin(2, 4);
  dlg.CopyTo(*options);
  EXPECT_EQ(options->GetExtSwitch(2), (ExtSwitchInput{5, 4, 0}));
  EXPECT_EQ(options->GetSwitchPulseRatio(), (PulseRatio{1, 2}));
  dlg.OnClearMappings();
  EXPECT_EQ(dlg.m_nAction, (std::array<int, kExtSwitchRows>{}));
}

TEST(PortDiscovery, ListsThePortsThatOpenOrAreHeldAndSaysSo) {
  FakeSerialPorts ports;
  for (int com : {1, 3, 4, 6, 7, 8}) ports.Com(com).FailOpens(2 /* ENOENT */, 1);
  // COM2 and COM5 open; COM3 is held by a monitor of the program, so it is not opened.
  const std::string list = DiscoverPorts([](int com) { return com == 3; }, false).list;
  EXPECT_EQ(list, "COM2 COM3 COM5 ");
  EXPECT_EQ(ports.Com(3).Opens(), 0);
  EXPECT_FALSE(ports.Com(2).IsOpen());  // closed again
  EXPECT_EQ(DiscoveryMessage(list), "Found port(s) : COM2 COM3 COM5 ");
  EXPECT_EQ(DiscoveryMessage(""), "No COM ports found.");
}
