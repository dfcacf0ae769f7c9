// The control-line debounce and its diagnostic lines, step by step in virtual time: the
// monitor's status processing is called as its wait would call it.

#include <gtest/gtest.h>

#include "external/control_port_monitor.h"
#include "platform/clock.h"
#include "platform/fake_serial_port.h"
#include "port_test_fixture.h"

namespace {

struct Step {
  uint32_t time;
  uint32_t lines;                // as the port reads them
  std::vector<intptr_t> posted;  // WM_PORT_EVENT lParams, in order
  uint32_t remembered;           // what the monitor goes on from
  uint32_t wait;                 // ms until a deferred change is due
  std::vector<std::string> log;  // diagnostic lines written
};

constexpr uint32_t C = MS_CTS_ON, D = MS_DSR_ON, R = MS_RLSD_ON, I = MS_RING_ON;
constexpr int kPort = 1;  // COM2
intptr_t Line(int line, bool on) { return MakePortLineEvent(kPort, line, on); }

class DebounceTest : public PortMonitorTest {
 protected:
  void RunSteps(int debounceMs, const std::vector<Step>& steps) {
    VirtualClock clock(1);
    g_nPortDebounceMs = debounceMs;
    FakePortMonitorWindows windows;
    ASSERT_TRUE(g_portDiagnostics.Open(640, 480));
    std::stop_source never;
    CControlPortMonitor monitor(kPort, never.get_token());
    ASSERT_TRUE(monitor.OpenPort());
    uint32_t remembered = 0;
    int logged = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE("at " + std::to_string(s.time));
      clock.Set(s.time);
      m_ports.Com(kPort + 1).SetLines(s.lines);
      m_view.events.clear();
      remembered = monitor.ProcessModemStatus(remembered);
      m_queue.DrainAll();
      g_portDiagnostics.Flush();
      EXPECT_EQ(m_view.events, s.posted);
      EXPECT_EQ(remembered, s.remembered);
      EXPECT_EQ(monitor.m_dwDebounceWait, s.wait);
      EXPECT_EQ(windows.Shown(logged), s.log);
      logged = windows.shown;
    }
    g_nPortDebounceMs = 20;
  }

  FakeSerialPorts m_ports;
};

}  // namespace

TEST_F(DebounceTest, TwentyMillisecondsOnCts) {
  RunSteps(
      20,
      {
          {100, C, {Line(PORT_LINE_CTS, true)}, C, 0, {"0100 2C 1 "}},
          // A bounce 5 ms later is held back until the line's 20 ms are up...
          {105, 0, {}, C, 15, {"0005 2C 0b"}},
          {110, 0, {}, C, 10, {}},
          // ...and taken then, marked late, because the line is still off.
          {120, 0, {Line(PORT_LINE_CTS, false)}, 0, 0, {"0015 2C 0t"}},
          {200, C, {Line(PORT_LINE_CTS, true)}, C, 0, {"0080 2C 1 "}},
          {205, 0, {}, C, 15, {"0005 2C 0b"}},
          // Back on before its time was up: the bounce is dropped.
          {210, C, {}, C, 0, {"0005 2C 1b"}},
          {230, C, {}, C, 0, {}},
          // Lines changing together are posted CTS, DSR, RLSD, RI.
          {300,
           D | R | I,
           {Line(PORT_LINE_CTS, false), Line(PORT_LINE_DSR, true), Line(PORT_LINE_RLSD, true),
            Line(PORT_LINE_RI, true)},
           D | R | I,
           0,
           {"0090 2C 0 ", "0000 2D 1 ", "0000 2R 1 ", "0000 2I 1 "}},
          {310, D | R | I | C, {}, D | R | I, 10, {"0010 2C 1b"}},
          {325, D | R | I | C, {Line(PORT_LINE_CTS, true)}, D | R | I | C, 0, {"0015 2C 1t"}},
          // One line inside its time waits while another, outside it, is taken...
          {330, R | I, {Line(PORT_LINE_DSR, false)}, R | I | C, 15, {"0005 2C 0b", "0000 2D 0 "}},
          // ...and with two lines waiting, the later one sets the wait.
          {340, R | I | D, {}, R | I | C, 10, {"0010 2D 1b"}},
          // The time since the last line is shown as 9999 at most.
          {60000,
           R | I | D,
           {Line(PORT_LINE_CTS, false), Line(PORT_LINE_DSR, true)},
           R | I | D,
           0,
           {"9999 2C 0t", "0000 2D 1t"}},
      });
}

TEST_F(DebounceTest, WithoutDebounceEveryChangeIsPostedWhenSeen) {
  RunSteps(0, {
                  {100, C, {Line(PORT_LINE_CTS, true)}, C, 0, {"0100 2C 1 "}},
                  {100, 0, {Line(PORT_LINE_CTS, false)}, 0, 0, {"0000 2C 0 "}},
                  {101, C, {Line(PORT_LINE_CTS, true)}, C, 0, {"0001 2C 1 "}},
              });
}

TEST_F(DebounceTest, TheWrapOfTheMillisecondClockHoldsNothingBack) {
  RunSteps(20, {
                   {0xFFFFFFF0u, C, {Line(PORT_LINE_CTS, true)}, C, 0, {"9999 2C 1 "}},
                   {0xFFFFFFF8u, 0, {}, C, 12, {"0008 2C 0b"}},
                   {0x00000004u, 0, {Line(PORT_LINE_CTS, false)}, 0, 0, {"0012 2C 0t"}},
               });
}
