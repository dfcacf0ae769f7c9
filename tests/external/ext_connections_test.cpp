// The external connections without the ringing clock: the settings made into port uses and the
// input map, each input routed, pulse counting, the double-clapper filter and the switch
// actions on a real document.

#include <gtest/gtest.h>

#include <thread>

#include "connections_fixture.h"
#include "external/port_monitor.h"
#include "platform/clock.h"
#include "ringing/timer_events.h"

namespace {

using Entry = CExtConnections::InputMapEntry;

TEST_F(ConnectionsTest, SettingsBecomePortUsesAndTheInputMap) {
  Bell(0, 2, PORT_LINE_CTS, 1);    // COM2 CTS rings row 1
  Bell(1, 3, PORT_SIGNAL_DATA, 2);  // COM3 carries bytes
  Bell(2, 2, PORT_LINE_RI, 0);     // Map To none: not used
  Bell(5, 4, PORT_LINE_DSR, 6);
  Switch(0, 4, PORT_LINE_RI, SWITCH_BOB);
  Switch(1, 5, PORT_LINE_RLSD, SWITCH_NONE);  // no action: not used
  Switch(2, 6, PORT_SIGNAL_DATA, SWITCH_AUTO);
  // Out of range, from a hand-edited option file: passed over, never an index.
  Bell(6, 9, PORT_LINE_CTS, 1);
  Bell(7, -1, PORT_LINE_CTS, 1);
  Bell(8, 7, 9, 1);
  Bell(9, 7, PORT_LINE_CTS, 25);
  Switch(3, 8, PORT_LINE_CTS, 12);
  Connect();
  EXPECT_EQ(conn->GetPortUse(0), PORT_UNUSED);
  EXPECT_EQ(conn->GetPortUse(1), PORT_CONTROL);
  EXPECT_EQ(conn->GetPortUse(2), PORT_DATA);
  EXPECT_EQ(conn->GetPortUse(3), PORT_CONTROL);
  EXPECT_EQ(conn->GetPortUse(4), PORT_UNUSED);
  EXPECT_EQ(conn->GetPortUse(5), PORT_DATA);
  EXPECT_EQ(conn->GetPortUse(6), PORT_UNUSED);
  EXPECT_EQ(conn->GetPortUse(7), PORT_UNUSED);
  EXPECT_EQ(conn->GetInputMapEntry(1, PORT_LINE_CTS), (Entry{true, 0}));
  EXPECT_EQ(conn->GetInputMapEntry(1, PORT_LINE_RI), (Entry{true, -1}));
  EXPECT_EQ(conn->GetInputMapEntry(3, PORT_LINE_DSR), (Entry{true, 5}));
  EXPECT_EQ(conn->GetInputMapEntry(3, PORT_LINE_RI), (Entry{false, 0}));
  EXPECT_EQ(conn->GetHighestSensor(), 5);
  EXPECT_TRUE(g_bAnyInputUsesRI.load());
  EXPECT_TRUE(conn->AnyPortUsed());
  for (int port : {1, 2, 3, 5}) EXPECT_TRUE(conn->IsPortRunning(port)) << port;

  // No input left on the ring indicator: the monitors are told so.
  Switch(0, 4, PORT_LINE_CTS, SWITCH_BOB);
  conn->LoadConfiguration();
  EXPECT_FALSE(g_bAnyInputUsesRI.load());
  EXPECT_EQ(conn->GetInputMapEntry(3, PORT_LINE_CTS), (Entry{false, 0}));
}

TEST_F(ConnectionsTest, InputsGoToTheirSensorOrSwitch) {
  Bell(0, 1, PORT_LINE_CTS, 1);
  Switch(1, 1, PORT_LINE_DSR, SWITCH_BOB);
  Bell(1, 2, PORT_SIGNAL_DATA, 2);
  options().SetBellPulseRatio(1, 1);
  options().SetSwitchPulseRatio(1, 1);
  Connect();
  struct Case {
    intptr_t event;
    Log want;
  };
  const Case cases[] = {
      {MakePortByteEvent(1, '1'), {"strike 0", "ring 0"}},
      {MakePortByteEvent(1, 'E'), {"strike 10", "ring 10"}},  // bell row 11
      {MakePortByteEvent(1, 'd'), {"strike 15", "ring 15"}},  // the last bell row
      {MakePortByteEvent(1, 'f'), {}},                        // would be row 17
      {MakePortByteEvent(1, 'W'), {"switch 0"}},
      {MakePortByteEvent(1, 'z'), {"switch 3"}},
      {MakePortByteEvent(1, 0), {}},
      {MakePortByteEvent(1, '!'), {}},
      {MakePortLineEvent(0, PORT_LINE_CTS, true), {"strike 0", "ring 0"}},
      {MakePortLineEvent(0, PORT_LINE_DSR, true), {"switch 1"}},
      {MakePortLineEvent(0, PORT_LINE_RI, true), {}},  // nothing on that line
      {MakePortLineEvent(0, 7, true), {}},             // no such line
      {MakePortByteEvent(4, '1'), {}},                 // a port not in use
  };
  for (const Case& c : cases) {
    conn->OnPortMessage(0, c.event);
    EXPECT_EQ(TakeLog(), c.want) << std::hex << c.event;
  }
  conn->filterPasses = false;
  conn->OnPortMessage(0, MakePortByteEvent(1, '2'));
  EXPECT_EQ(TakeLog(), (Log{"strike 1"}));
}

// Pulses on one sensor line, and what rang.
struct PulseCase {
  const char* name;
  int on, of;
  bool activeHigh, ringing;
  std::vector<bool> levels;
  std::vector<bool> rings;  // after each pulse
};

TEST_F(ConnectionsTest, BellPulsesAreCountedToTheirRatio) {
  const PulseCase cases[] = {
      // Before ringing, a first pulse at the inactive level is not counted, so each strike's
      // active pulse rings.
      {"1 of 2, high, stopped", 1, 2, true, false, {false, true, false, true, false},
       {false, true, false, true, false}},
      {"1 of 2, low, stopped", 1, 2, false, false, {true, false, true, false},
       {false, true, false, true}},
      {"1 of 2, ringing", 1, 2, true, true, {false, true, false, true},
       {true, false, true, false}},
      {"3 of 2 never rings", 3, 2, true, false, {true, false, true, false, true, false},
       {false, false, false, false, false, false}},
      {"2 of 3", 2, 3, true, false, {true, false, true, false, true, false},
       {false, true, false, false, true, false}},
      {"1 of 1", 1, 1, true, false, {true, false}, {true, true}},
  };
  Bell(3, 1, PORT_LINE_CTS, 4);
  Choose(AddComp("p"), kPB);
  Connect();
  for (const PulseCase& c : cases) {
    options().SetBellPulseRatio(c.on, c.of);
    options().SetSensorsActiveHigh(c.activeHigh);
    conn->ApplyConfiguration(false);
    doc->m_actions.m_bRinging = c.ringing;
    TakeLog();
    for (std::size_t k = 0; k < c.levels.size(); ++k) {
      conn->OnPortMessage(0, MakePortLineEvent(0, PORT_LINE_CTS, c.levels[k]));
      const Log want = c.rings[k] ? Log{"strike 3", "ring 3"} : Log{};
      EXPECT_EQ(TakeLog(), want) << c.name << " pulse " << k;
    }
  }
  doc->m_actions.m_bRinging = false;
}

TEST_F(ConnectionsTest, SwitchPulsesAreCountedAndResetConnectionsStartsTheCountAfresh) {
  Switch(2, 1, PORT_LINE_DSR, SWITCH_BOB);
  options().SetSwitchPulseRatio(2, 3);
  Connect();
  Log got;
  for (int k = 0; k < 6; ++k) {
    conn->OnPortMessage(0, MakePortLineEvent(0, PORT_LINE_DSR, k % 2 == 0));
    got.push_back(conn->log.empty() ? "-" : "act");
    conn->log.clear();
  }
  EXPECT_EQ(got, (Log{"-", "act", "-", "-", "act", "-"}));
  conn->OnPortMessage(0, MakePortLineEvent(0, PORT_LINE_DSR, true));  // count 1
  doc->OnCommand(ID_RINGING_RESET_CONNECTIONS);
  conn->OnPortMessage(0, MakePortLineEvent(0, PORT_LINE_DSR, false));  // count 1 again
  EXPECT_TRUE(TakeLog().empty());
  conn->OnPortMessage(0, MakePortLineEvent(0, PORT_LINE_DSR, true));
  EXPECT_EQ(TakeLog(), (Log{"switch 2"}));
}

// --- the double-clapper filter, in virtual time

struct Strike {
  int sensor;
  uint32_t afterMs;  // since the previous strike of the table
  bool accepted;
};

class ClapperFilterTest : public ConnectionsTest {
 protected:
  void Run(const std::vector<Strike>& strikes, const char* name) {
    for (std::size_t k = 0; k < strikes.size(); ++k) {
      clock.Advance(strikes[k].afterMs);
      EXPECT_EQ(conn->CExtConnections::AcceptStrike(strikes[k].sensor), strikes[k].accepted)
          << name << " strike " << k;
    }
  }
  VirtualClock clock{100000};
};

TEST_F(ClapperFilterTest, AStrikeSoonerThanTheGapBeforeMustStillBeASwingAfterTheLast) {
  // Rows 1 to 4 in use; defaults treble 50, tenor 60: the settings run 50, 52, 55, 60 (the
  // highest row takes the tenor's), 800 to 960 ms, or 768 to 928 once a sensor behaves.
  for (int i = 0; i < 4; ++i) Bell(i, 1, PORT_SIGNAL_DATA, i + 1);
  struct Table {
    const char* name;
    std::vector<Strike> strikes;
  };
  const Table tables[] = {
      {"a bounce after a long gap", {{0, 2000, true}, {0, 300, false}}},
      {"a gap that did not shrink", {{0, 250, true}, {0, 300, true}}},
      {"the treble's limit", {{0, 2000, true}, {0, 799, false}, {0, 3000, true}, {0, 800, true}}},
      {"the tenor's limit", {{3, 2000, true}, {3, 959, false}, {3, 3000, true}, {3, 960, true}}},
      {"between them", {{2, 2000, true}, {2, 879, false}, {2, 3000, true}, {2, 880, true}}},
      // Once a sensor has behaved its limit is two steps shorter; a bounce then loses it.
      {"an established sensor",
       {{1, 3000, true}, {1, 1000, true}, {1, 900, true}, {1, 800, true}, {1, 770, false},
        {1, 3000, true}, {1, 1000, true}, {1, 832, true}}},
  };
  for (const Table& t : tables) {
    Connect();  // a filter that has seen nothing
    Run(t.strikes, t.name);
  }
}

TEST_F(ClapperFilterTest, EveryStrikeCountsOnceTheBellsRingInRows) {
  Bell(0, 1, PORT_SIGNAL_DATA, 1);
  Connect();
  doc->m_actions.m_bRinging = true;
  Run({{0, 2000, true}, {0, 100, true}, {0, 50, true}}, "ringing");
  doc->m_actions.m_bRinging = false;
}

TEST_F(ClapperFilterTest, ResetConnectionsForgetsWhatASensorHasLearnt) {
  Bell(0, 1, PORT_SIGNAL_DATA, 1);
  Connect();
  // Established: its limit is 768 ms.
  Run({{0, 3000, true}, {0, 1000, true}, {0, 900, true}}, "learning");
  doc->OnCommand(ID_RINGING_RESET_CONNECTIONS);
  // A stranger again: 770 ms after a 900 ms gap is no longer enough (800 ms).
  Run({{0, 770, false}}, "after reset");
}

// --- the switch actions on the document

class SwitchActionTest : public ConnectionsTest {
 protected:
  // Fires switch 0 with the action, through a byte "w" on a data port.
  void Press(int action) {
    Switch(0, 1, PORT_SIGNAL_DATA, action);
    conn->LoadConfiguration();
    conn->OnPortMessage(0, MakePortByteEvent(0, 'w'));
  }
  bool Call(int index) const { return doc->m_actions.m_bCall[index]; }
  static constexpr int kPlainLead = 0, kSingle = 2, kBob = 3;
};

TEST_F(SwitchActionTest, StartGoStartsThenCallsGoInRoundsOnly) {
  Choose(AddComp("p"), kPB);
  Connect().realActions = true;
  Press(SWITCH_START_GO);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(doc->m_actions.m_bGoRequested);
  RingRow();
  Press(SWITCH_START_GO);
  EXPECT_TRUE(doc->m_actions.m_bGoRequested);
  RingRows(3);
  ASSERT_TRUE(doc->m_bInChanges);
  Press(SWITCH_START_GO);  // in changes: nothing
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  EXPECT_FALSE(doc->m_actions.m_bGoRequested);
}

TEST_F(SwitchActionTest, CallsAreGivenOnlyWhileRingingAndOnlyWhenTheMethodHasThem) {
  Choose(AddComp("p"), kPB);
  Connect().realActions = true;
  Press(SWITCH_BOB);  // not ringing
  EXPECT_FALSE(Call(kBob));
  StartChanges();
  Press(SWITCH_BOB);
  EXPECT_TRUE(Call(kBob));
  Press(SWITCH_SINGLE);
  EXPECT_TRUE(Call(kSingle));
  EXPECT_FALSE(Call(kBob));
  // Plain Bob has neither Call X nor Call Y: the single stays asked for.
  Press(SWITCH_CALL_X);
  Press(SWITCH_CALL_Y);
  EXPECT_TRUE(Call(kSingle));
}

TEST_F(SwitchActionTest, StartGoBobStartsGoesThenBobs) {
  Choose(AddComp("p"), kPB);
  Connect().realActions = true;
  Press(SWITCH_START_GO_BOB);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  RingRow();
  Press(SWITCH_START_GO_BOB);
  EXPECT_TRUE(doc->m_actions.m_bGoRequested);
  RingRows(3);
  ASSERT_TRUE(doc->m_bInChanges);
  Press(SWITCH_START_GO_BOB);
  EXPECT_TRUE(Call(kBob));
}

TEST_F(SwitchActionTest, AllCallsStepsThroughTheCallsTheMethodHas) {
  Choose(AddComp("p"), kPB);
  Connect().realActions = true;
  Press(SWITCH_ALL_CALLS);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
  RingRow();
  Press(SWITCH_ALL_CALLS);
  EXPECT_TRUE(doc->m_actions.m_bGoRequested);
  RingRows(3);
  ASSERT_TRUE(doc->m_bInChanges);
  Press(SWITCH_ALL_CALLS);
  EXPECT_TRUE(Call(kBob));
  Press(SWITCH_ALL_CALLS);
  EXPECT_TRUE(Call(kSingle));
  EXPECT_FALSE(Call(kBob));
  Press(SWITCH_ALL_CALLS);  // no Call X or Call Y: Plain Lead
  EXPECT_TRUE(Call(kPlainLead));
  EXPECT_FALSE(Call(kSingle));
}

TEST_F(SwitchActionTest, AutoEscapeAndActionsOutOfRange) {
  Choose(AddComp("p"), kPB);
  Connect().realActions = true;
  Press(SWITCH_AUTO);
  EXPECT_TRUE(doc->m_actions.m_bAutoStart);
  Press(SWITCH_ESCAPE);  // the conductor's next action: ends the automatic start
  EXPECT_FALSE(doc->m_actions.m_bAutoStart);
  // An action number no dialog offers does nothing.
  options().SetExtSwitch(0, 1, PORT_SIGNAL_DATA, 42);
  conn->CExtConnections::DoSwitchAction(0);
  conn->CExtConnections::DoSwitchAction(7);  // no such switch row
  EXPECT_FALSE(doc->m_actions.m_bRinging);
  Press(SWITCH_NONE);
  EXPECT_FALSE(doc->m_actions.m_bRinging);
}

// --- the concentrator and the monitors

TEST_F(ConnectionsTest, AConcentratorIsSentItsDelaysBeforeItsPortIsMonitored) {
  Bell(0, 2, PORT_SIGNAL_DATA, 1);
  Bell(2, 2, PORT_SIGNAL_DATA, 3);
  Bell(3, 1, PORT_SIGNAL_DATA, 4);  // another port
  Bell(11, 2, PORT_LINE_CTS, 0);    // the port counts, not the signal or Map To
  Bell(12, 2, PORT_SIGNAL_DATA, 5);  // rows 13 to 16 are never sent
  for (int i = 0; i < 16; ++i) options().SetSensorDelay(i, 10 + i);
  Connect();
  const std::vector<uint8_t> want = {10, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0xFF};
  EXPECT_EQ(Com(2).Written(), want);
  EXPECT_TRUE(conn->IsPortRunning(1));
  EXPECT_EQ(Com(1).Written().size(), 13u);

  // The program applies the delays itself: nothing is sent.
  options().SetApplyDelays(true);
  EXPECT_TRUE(conn->SendConcentratorDelays(1));
  EXPECT_EQ(Com(2).Written(), want);
}

TEST_F(ConnectionsTest, APortThatCannotBeOpenedForTheConcentratorIsLeftUnmonitored) {
  Bell(0, 3, PORT_SIGNAL_DATA, 1);
  Com(3).FailOpens(16, 2);
  prompts.QueueAnswer(IDRETRY);  // then Cancel
  Connect();
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{
                                 "Cannot open COM3 for write (error 16). Retry or Cancel?",
                                 "Cannot open COM3 for write (error 16). Retry or Cancel?"}));
  EXPECT_FALSE(conn->IsPortRunning(2));
  EXPECT_TRUE(Com(3).Written().empty());
}

// Hands the monitors' posts to the connections, as the bells view does.
class PortForwarder : public MessageTarget {
 public:
  CExtConnections* conn = nullptr;
  void OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_PORT_EVENT && conn) conn->OnPortMessage(wParam, lParam);
  }
};

// The monitors post to the UI thread's poster, which goes soon after the connections: by the
// time the connections have gone, every monitor has ended (its end posted) and posts no more.
TEST_F(ConnectionsTest, GoneConnectionsLeaveNoMonitorRunning) {
  QueuedUiPoster queue;
  SetUiPoster(&queue);
  Bell(0, 1, PORT_LINE_CTS, 1);
  Bell(1, 2, PORT_SIGNAL_DATA, 2);
  Connect();
  ASSERT_TRUE(Com(1).WaitForWaits(1));
  ASSERT_EQ(monitors.LiveThreads(), 2);
  conn.reset();
  EXPECT_EQ(monitors.LiveThreads(), 0);
  SetUiPoster(nullptr);
}

TEST_F(ConnectionsTest, AControlPortBecomesADataPortOnlyOnceItsOldMonitorHasEnded) {
  QueuedUiPoster queue;
  SetUiPoster(&queue);
  PortForwarder forwarder;
  g_hBellsView.store(forwarder.GetHandle());
  Bell(0, 1, PORT_LINE_CTS, 1);
  Connect();
  forwarder.conn = conn.get();
  ASSERT_TRUE(conn->IsPortRunning(0));
  ASSERT_TRUE(Com(1).WaitForWaits(1));
  EXPECT_TRUE(Com(1).Written().empty());

  Bell(0, 1, PORT_SIGNAL_DATA, 1);
  GetDocConnections().ApplyConfiguration(true);  // as the dialog does
  EXPECT_FALSE(conn->IsPortRunning(0));  // stopping; nothing sent yet
  EXPECT_TRUE(Com(1).Written().empty());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!conn->IsPortRunning(0) && std::chrono::steady_clock::now() < end) {
    queue.DrainAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(conn->IsPortRunning(0));
  EXPECT_EQ(Com(1).Written().size(), 13u);
  EXPECT_EQ(conn->GetPortUse(0), PORT_DATA);

  // Stopped for good: an end arriving now starts nothing.
  conn->StopAllMonitors();
  while (monitors.LiveThreads() > 0 && std::chrono::steady_clock::now() < end) {
    queue.DrainAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  queue.DrainAll();
  EXPECT_FALSE(conn->IsPortRunning(0));
  EXPECT_EQ(monitors.LiveThreads(), 0);
  g_hBellsView.store(0);
  SetUiPoster(nullptr);
}

}  // namespace
