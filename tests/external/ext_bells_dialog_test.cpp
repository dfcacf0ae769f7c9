// The External Bells and Sensor Delays dialogs' logic: the port check against the stored
// switches, the ranges of what is typed, Reset 1:1 and Clear, what Sensor Delays hands back
// (Apply only when accepted), and what Discover Ports offers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../options/options_fixture.h"
#include "external/ext_bells_dialog.h"
#include "external/sensor_delays_dialog.h"

namespace {

// Signal column values as the dialog and the options take them. DATA marks a row or switch fed by
// interface bytes, not by a control line.
constexpr int RLSD = 0, DSR = 1, CTS = 2, RI = 3, DATA = 4;

// Each test gets a freshly emplaced COptions and a cleared prompt record, and the dialog starts
// from a copy of those options.
class ExtBellsDialogTest : public OptionsFixture {
 protected:
  ExtBellsDialogTest() {
    options.emplace();
    prompts.Clear();
    dlg.CopyFrom(*options);
  }
  // OK with the pulse ratio and debounce as the dialog first shows them.
  bool Ok(std::string* message) { return dlg.OnOK("1", "2", "20", *options, message); }

  RecordingPrompts prompts;
  std::optional<COptions> options;
  CExtConnectionsDialog dlg;
};

// One row of the bells grid or of the stored switches: its port, its signal column and one more
// value.
struct Row {
  int port, signal, other;  // other: the bell of a bell row, the action of a switch
};

// Each case is typed through the spin handlers, as a user would set it, against switches stored in
// the options. Then OK must accept exactly the cases with no message, and refuse the others with
// that message.
TEST_F(ExtBellsDialogTest, RefusesALineUsedTwiceOrAPortOfBothKinds) {
  struct Case {
    const char* what;
    std::vector<Row> storedSwitches;
    std::vector<Row> bells;  // rows 1, 2, ...
    const char* message;     // nullptr: accepted
  };
  const Case cases[] = {
      {"two rows on one line", {}, {{1, CTS, 1}, {1, CTS, 2}},
       "Error: Options specify two uses for COM1 signal CTS"},
      {"data then a line", {}, {{2, DATA, 1}, {2, DSR, 2}},
       "Error: Options specify COM2 has both control and data signals."},
      {"a line then data", {}, {{2, DSR, 1}, {2, DATA, 2}},
       "Error: Options specify COM2 has both control and data signals."},
      {"a switch holds the line", {{3, RI, 2}}, {{3, RI, 1}},
       "Error: Options specify two uses for COM3 signal RI"},
      {"a switch makes the port a control port", {{2, DSR, 2}}, {{2, DATA, 1}},
       "Error: Options specify COM2 has both control and data signals."},
      {"interface bytes for switches and bells", {{2, DATA, 1}}, {{2, DATA, 1}, {2, DATA, 2}}, nullptr},
      {"a switch with no action is not wired", {{1, CTS, 0}}, {{1, CTS, 1}}, nullptr},
      {"a row with no bell is not wired", {}, {{1, CTS, 1}, {1, CTS, 0}, {1, DATA, 0}}, nullptr},
      {"four lines of one port, data on another", {},
       {{1, RLSD, 1}, {1, DSR, 2}, {1, CTS, 3}, {1, RI, 4}, {2, DATA, 5}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All switch rows are zeroed first, so that the switches of an earlier case cannot clash with
    // this one.
    for (int j = 0; j < kExtSwitchRows; ++j) options->SetExtSwitch(j, 0, 0, 0);
    for (std::size_t j = 0; j < c.storedSwitches.size(); ++j)
      options->SetExtSwitch(static_cast<int>(j), c.storedSwitches[j].port, c.storedSwitches[j].signal,
                            c.storedSwitches[j].other);
    // Clearing every port keeps rows beyond this case's bells from holding a port set by an
    // earlier case.
    dlg.m_nPort.fill(0);
    for (std::size_t i = 0; i < c.bells.size(); ++i) {
      dlg.OnPortSpin(static_cast<int>(i), c.bells[i].port);
      dlg.OnSignalSpin(static_cast<int>(i), c.bells[i].signal);
      dlg.OnMapToSpin(static_cast<int>(i), c.bells[i].other);
    }
    std::string message;
    EXPECT_EQ(Ok(&message), c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(message, c.message);
    }
  }
}

// The two ratio values must lie between 1 and 8, and the debounce between 0 and 100. An empty
// field is refused as no integer, while surrounding spaces are accepted.
TEST_F(ExtBellsDialogTest, RatioAndDebounceOutsideTheirRangesAreRefusedAndNothingTaken) {
  struct Case {
    const char *on, *of, *debounce;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"0", "2", "20", "Please enter an integer between 1 and 8."},
      {"1", "9", "20", "Please enter an integer between 1 and 8."},
      {"1", "2", "101", "Please enter an integer between 0 and 100."},
      {"1", "2", "", "Please enter an integer."},
      {"8", "8", "100", nullptr},
      {" 3", "5 ", "0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.on) + "/" + c.of + "/" + c.debounce);
    // A fresh dialog for each case keeps values taken in an earlier case from hiding a refusal.
    CExtConnectionsDialog d;
    d.CopyFrom(*options);
    d.m_bReopenDelays = true;  // as after an Apply of Sensor Delays
    std::string message;
    const bool ok = d.OnOK(c.on, c.of, c.debounce, *options, &message);
    EXPECT_EQ(ok, c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(message, c.message);
      // Refused: nothing is stored, so nothing is to be shown again either.
      EXPECT_FALSE(d.m_bReopenDelays);
      // After a refused OK the dialog still holds 1 and 20 from CopyFrom, even in the first case,
      // where 0 was typed.
      EXPECT_EQ(d.m_nRingOn, 1);
      EXPECT_EQ(d.m_nDebounce, 20);
    } else {
      EXPECT_TRUE(d.m_bReopenDelays);
      // std::stoi skips leading spaces and stops at a trailing one, so " 3" and "5 " compare as 3
      // and 5.
      EXPECT_EQ(d.m_nRingOn, std::stoi(c.on));
      EXPECT_EQ(d.m_nRingOf, std::stoi(c.of));
    }
  }
}

// Row 0 is stored as COM3 CTS bell 2, and row 1 as a data row with no port and no bell. A port or
// bell of 0 shows as a blank field, and the data row's bell field allows up to 24.
TEST_F(ExtBellsDialogTest, ShowsTheStoredRowsResetMapsOneToOneAndClearMapsNone) {
  options->SetExtBell(0, 3, CTS, 2);
  options->SetExtBell(1, 0, DATA, 0);
  dlg.CopyFrom(*options);
  EXPECT_EQ(dlg.PortSpin(0).strText, "3");
  EXPECT_EQ(dlg.SignalSpin(0).strText, "CTS");
  EXPECT_EQ(dlg.MapToSpin(0).strText, "2");
  EXPECT_EQ(dlg.PortSpin(1).strText, "");  // no port, no bell: blank
  EXPECT_EQ(dlg.SignalSpin(1).strText, "Data");
  EXPECT_EQ(dlg.MapToSpin(1).strText, "");
  EXPECT_EQ(dlg.MapToSpin(1).nHigh, 24);

  // Reset gives row i bell i+1 and leaves ports and signals as they were. Clear sets every bell to
  // 0.
  dlg.OnResetMappings();
  for (int i = 0; i < kExtBellRows; ++i) EXPECT_EQ(dlg.MapToSpin(i).strText, std::to_string(i + 1));
  EXPECT_EQ(dlg.m_nPort[0], 3);  // only the bells change
  dlg.OnClearMappings();
  for (int i = 0; i < kExtBellRows; ++i) EXPECT_EQ(dlg.m_nMapTo[static_cast<std::size_t>(i)], 0);
  EXPECT_EQ(dlg.SignalSpin(0).strText, "CTS");

  // Stored after a second Reset, row 15 holds bell 16 on port 0 with its data signal, and row 0
  // keeps COM3 CTS but now has bell 1.
  dlg.OnResetMappings();
  dlg.CopyTo(*options);
  EXPECT_EQ(options->GetExtBell(15), (ExtBellInput{0, DATA, 16}));
  EXPECT_EQ(options->GetExtBell(0), (ExtBellInput{3, CTS, 1}));
}

// Delays run from 0 to 250 hundredths and the treble value from 0 to 99. A negative value, an
// empty field or a trailing letter is refused with the delay message. All other delays are typed
// as 50 and the tenor clapper as 5.
TEST_F(ExtBellsDialogTest, SensorDelaysTakeOnlyValuesInRange) {
  struct Case {
    int bell;
    const char* delay;
    const char* treble;
    const char* message;  // nullptr: accepted
  };
  const char* const kDelayRange = "Error: Values must be in range 0 to 250 100ths of a second";
  const Case cases[] = {
      {7, "251", "0", kDelayRange},
      {0, "-1", "0", kDelayRange},
      {15, "", "0", kDelayRange},
      {3, "12x", "0", kDelayRange},
      {0, "250", "100", "Please enter an integer between 0 and 99."},
      {0, "250", "99", nullptr},
      {15, "0", "0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bell) + ": " + c.delay);
    CConcentratorDelaysDialog d = dlg.SensorDelays();
    d.OnInitDialog();
    std::array<std::string, kSensorDelays> typed;
    typed.fill("50");
    typed[static_cast<std::size_t>(c.bell)] = c.delay;
    std::string message;
    const bool ok = d.OnApply(typed, c.treble, "5", true, &message);
    EXPECT_EQ(ok, c.message == nullptr);
    // Apply counts only when its OK went through.
    EXPECT_EQ(d.m_bApplyPressed, ok);
    if (c.message) {
      EXPECT_EQ(message, c.message);
      // After a refusal the copy still holds the main dialog's delays, and the delays are not
      // marked for applying.
      EXPECT_EQ(d.m_nDelay, dlg.m_nDelay);  // nothing taken
      EXPECT_FALSE(d.m_bApplyDelays);
    } else {
      EXPECT_EQ(d.m_nDelay[static_cast<std::size_t>(c.bell)], std::stoi(c.delay));
      EXPECT_EQ(d.m_nTenorClapper, 5);
      EXPECT_TRUE(d.m_bApplyDelays);
    }
  }
}

TEST_F(ExtBellsDialogTest, SensorDelaysHandBackOnOkAndAskForBothAgainOnlyAfterApply) {
  std::array<std::string, kSensorDelays> typed;
  typed.fill("30");
  std::string message;

  // A refused Apply, then OK: an OK, with nothing to show again.
  CConcentratorDelaysDialog d = dlg.SensorDelays();
  d.OnInitDialog();
  // 300 is above 250, so this Apply is refused. The OK that follows, with 30, is accepted, but as
  // no Apply went through, nothing asks to be reopened.
  typed[2] = "300";
  EXPECT_FALSE(d.OnApply(typed, "0", "0", false, &message));
  typed[2] = "30";
  EXPECT_TRUE(d.OnOK(typed, "0", "40", false, &message));
  dlg.TakeSensorDelays(d);
  EXPECT_FALSE(dlg.m_bReopenDelays);
  EXPECT_EQ(dlg.m_nDelay[2], 30);
  EXPECT_EQ(dlg.m_nTenorClapper, 40);

  // The second round starts from what the main dialog took: tenor clapper 40. This time the Apply
  // succeeds, so taking it back sets both the reopen flag and the apply flag.
  d = dlg.SensorDelays();
  d.OnInitDialog();
  EXPECT_EQ(d.m_nTenorClapper, 40);  // shown with what the dialog holds
  EXPECT_TRUE(d.OnApply(typed, "0", "40", true, &message));
  dlg.TakeSensorDelays(d);
  EXPECT_TRUE(dlg.m_bReopenDelays);
  EXPECT_TRUE(dlg.m_bApplyDelays);
  // Shown again, the flag of the earlier Apply is gone.
  d.OnInitDialog();
  EXPECT_FALSE(d.m_bApplyPressed);
  // A delay changed is noticed when stored.
  EXPECT_TRUE(dlg.CopyTo(*options));
  EXPECT_FALSE(dlg.CopyTo(*options));
}

// Each case gives a discovery result, the answer to any box, and whether row 0 already had a bell.
// It then checks the one box shown and what rows 0 and 15 end up with.
TEST_F(ExtBellsDialogTest, DiscoveryOffersTheOneInterfaceAndOtherwiseLists) {
  struct Case {
    PortDiscovery found;
    int answer;
    bool mappedBefore;
    const char* text;  // nullptr: nothing shown
    int port, mapTo0, mapTo15;
  };
  const Case cases[] = {
      {{"", 0, 0, false}, IDOK, false, "No COM ports found.", 0, 0, 0},
      {{"COM1 COM2 ", 0, 0, false}, IDOK, false, "Found port(s) : COM1 COM2 ", 0, 0, 0},
      {{"COM1 COM3 COM5 ", 2, 5, false}, IDOK, false, "Found port(s) : COM1 COM3 COM5 ", 0, 0, 0},
      {{"COM1 COM3 ", 1, 3, false}, IDYES, false, "Found port(s) : COM1 COM3 \nConfigure COM3 with MBI?",
       3, 1, 16},
      {{"COM3 ", 1, 3, false}, IDYES, true, "Found port(s) : COM3 \nConfigure COM3 with MBI?", 3, 4, 0},
      {{"COM3 ", 1, 3, false}, IDNO, false, "Found port(s) : COM3 \nConfigure COM3 with MBI?", 0, 0, 0},
      {{"COM3 ", 1, 3, true}, IDOK, false, nullptr, 0, 0, 0},  // cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found.list);
    prompts.Clear();
    prompts.QueueAnswer(c.answer);
    CExtConnectionsDialog d;
    d.CopyFrom(*options);
    // Row 15 starts as CTS, so a switch to data shows only where COM3 is configured.
    d.OnSignalSpin(15, CTS);
    if (c.mappedBefore) d.OnMapToSpin(0, 4);
    d.OnPortsDiscovered(c.found);
    EXPECT_EQ(prompts.Texts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
    // Whatever boxes discovery raises, each carries the Port Discovery caption.
    for (const PromptRequest& box : prompts.Requests()) EXPECT_EQ(box.caption, "Port Discovery");
    EXPECT_EQ(d.m_nPort[0], c.port);
    EXPECT_EQ(d.m_nPort[15], c.port);
    EXPECT_EQ(d.m_nSignal[15], c.port ? DATA : CTS);
    // On Yes with no bell set, the bells are mapped 1:1, giving 1 and 16. Where row 0 already had
    // bell 4, the bells are left as they were.
    EXPECT_EQ(d.m_nMapTo[0], c.mapTo0);
    EXPECT_EQ(d.m_nMapTo[15], c.mapTo15);
  }
}

}  // namespace
