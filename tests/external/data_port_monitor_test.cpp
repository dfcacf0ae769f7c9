// Data ports on pseudo-terminals: the program's monitor opens the slave end as COMn (named in
// the profile), the test writes into the master end as a bell interface would.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "external/port_diagnostics.h"
#include "external/port_monitor_threads.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "port_test_fixture.h"
#include "pty.h"

namespace {

class DataPortMonitorTest : public PortMonitorTest {
 protected:
  void TearDown() override {
    for (int com = 1; com <= 8; ++com)
      GetProfile().DeleteProfileKey("Ports", "COM" + std::to_string(com));
    PortMonitorTest::TearDown();
  }
  std::vector<uint8_t> BytesOf(int port) const {
    std::vector<uint8_t> bytes;
    for (intptr_t e : m_view.InputsOf(port))
      bytes.push_back(static_cast<uint8_t>(PortEventValue(e)));
    return bytes;
  }
};

}  // namespace

// The diagnostics window is opened before the monitor starts, so that each byte it posts can be
// logged. The bytes are i*7 taken modulo 256: i=0 gives 0x00, i=1 gives 7 and i=37 gives
// 259-256=3. The 4167 µs pause is one 240th of a second, which is the rate of 2400 baud at ten
// bits a byte.
TEST_F(DataPortMonitorTest, BytesAtTwentyFourHundredBaudArriveInOrderAndAreLogged) {
  TestPty pty;
  pty.MapTo(1);
  FakePortMonitorWindows windows;
  ASSERT_TRUE(g_portDiagnostics.Open(640, 480));
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(0, PortMonitorKind::Data));
  std::vector<uint8_t> sent;
  for (int i = 0; i < 240; ++i) sent.push_back(static_cast<uint8_t>(i * 7));  // 0x00 included
  // Paced as the line would deliver them: about 4 ms a byte.
  std::thread writer([&] {
    for (uint8_t b : sent) {
      pty.WriteBytes({b});
      std::this_thread::sleep_for(std::chrono::microseconds(4167));
    }
  });
  // Waits until at least every sent byte has been posted. The writer is joined only afterwards, so
  // a slow delivery still lets the writer finish before the comparison.
  EXPECT_TRUE(DeliverUntil([&] { return m_view.InputsOf(0).size() >= sent.size(); }));
  writer.join();
  EXPECT_EQ(BytesOf(0), sent);
  g_portDiagnostics.Flush();
  const auto lines = windows.Shown();
  ASSERT_EQ(lines.size(), sent.size());
  EXPECT_EQ(lines[1].substr(4), std::string(" 1 ") + static_cast<char>(7));
  // The four time digits, a space, one digit, a space and one character come to 8. A zero byte
  // that ended the string early would give a shorter line.
  EXPECT_EQ(lines[0].size(), 8u);  // "%04d %1d %c", the 0x00 byte kept
  // Once the bytes are checked, the run is stopped and must end with a single stopped event of its
  // own.
  monitors.Stop(0);
  EXPECT_TRUE(DeliverUntil([&] { return !m_view.EndsOf(0).empty(); }));
  EXPECT_EQ(m_view.EndsOf(0), (std::vector<intptr_t>{MakePortEndedEvent(0, PORT_END_STOPPED)}));
}

// Ports 0 to 7 read COM1 to COM8. Each byte is (i*31+port)&0xFF, so a byte that reached the wrong
// port would break the comparison. In bursts of 16, 3000 bytes make 187 full bursts and a last one
// of 8, which std::min cuts short at kBytes.
TEST_F(DataPortMonitorTest, EightPortsAtOnceLoseNoByte) {
  constexpr int kBytes = 3000;
  std::vector<TestPty> ptys(8);
  for (int port = 0; port < 8; ++port) ptys[static_cast<std::size_t>(port)].MapTo(port + 1);
  CPortMonitorThreads monitors;
  for (int port = 0; port < 8; ++port) ASSERT_TRUE(monitors.Start(port, PortMonitorKind::Data));
  std::vector<std::vector<uint8_t>> sent(8);
  std::vector<std::thread> writers;
  for (int port = 0; port < 8; ++port) {
    for (int i = 0; i < kBytes; ++i)
      sent[port].push_back(static_cast<uint8_t>((i * 31 + port) & 0xFF));
    writers.emplace_back([&, port] {
      // In small bursts, as a concentrator sends them.
      for (int i = 0; i < kBytes; i += 16)
        ptys[static_cast<std::size_t>(port)].WriteBytes(std::vector<uint8_t>(
            sent[port].begin() + i, sent[port].begin() + std::min(i + 16, kBytes)));
    });
  }
  // Delivery goes on until every one of the eight ports has all of its 3000 bytes.
  EXPECT_TRUE(DeliverUntil([&] {
    for (int port = 0; port < 8; ++port)
      if (m_view.InputsOf(port).size() < static_cast<std::size_t>(kBytes)) return false;
    return true;
  }));
  for (auto& w : writers) w.join();
  for (int port = 0; port < 8; ++port) EXPECT_EQ(BytesOf(port), sent[port]) << "port " << port;
  // Shutdown must stop all eight runs within ten seconds and leave no monitor thread alive.
  EXPECT_TRUE(monitors.Shutdown(std::chrono::seconds(10)));
  EXPECT_EQ(monitors.LiveThreads(), 0);
}

// Closing the master while the monitor reads the slave makes the read fail for good. The run on
// port 3 then ends abandoned, and its message names COM4, the port number plus one.
TEST_F(DataPortMonitorTest, TheOtherEndClosingMidReadEndsTheMonitorWithItsMessage) {
  RecordingPrompts prompts;
  TestPty pty;
  pty.MapTo(4);
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(3, PortMonitorKind::Data));
  pty.WriteBytes({'1', '2'});
  ASSERT_TRUE(DeliverUntil([&] { return m_view.InputsOf(3).size() == 2; }));
  pty.CloseMaster();
  ASSERT_TRUE(DeliverUntil([&] { return !m_view.EndsOf(3).empty(); }));
  EXPECT_EQ(m_view.EndsOf(3), (std::vector<intptr_t>{MakePortEndedEvent(3, PORT_END_ABANDONED)}));
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Abandoning COM4 after irrecoverable read error."}));
  EXPECT_TRUE(DeliverUntil([&] { return monitors.LiveThreads() == 0; }));
}

// The profile sends COM2 to a path that does not exist. The one queued Retry gives a second
// attempt, and the default answer after it, Cancel, ends the run, so exactly two boxes are shown.
TEST_F(DataPortMonitorTest, APortThatWillNotOpenAsksRetryOrCancel) {
  RecordingPrompts prompts;
  GetProfile().WriteProfileString("Ports", "COM2", "/dev/ttyVeskNoSuchPort");
  TestPty later;
  CPortMonitorThreads monitors;
  prompts.QueueAnswer(IDRETRY);  // then the default: Cancel
  ASSERT_TRUE(monitors.Start(1, PortMonitorKind::Data));
  ASSERT_TRUE(DeliverUntil([&] { return !m_view.EndsOf(1).empty(); }));
  const auto requests = prompts.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text, "Cannot open COM2 (error 2). Retry or Cancel?");
  EXPECT_EQ(requests[0].buttons, PromptButtons::RetryCancel);
  EXPECT_EQ(requests[0].icon, PromptIcon::Error);
  EXPECT_EQ(requests[0].caption, kDefaultCaption);
  EXPECT_EQ(m_view.EndsOf(1), (std::vector<intptr_t>{MakePortEndedEvent(1, PORT_END_ABANDONED)}));

  // Not a character device under /dev: refused before anything is opened.
  GetProfile().WriteProfileString("Ports", "COM2", "/etc/passwd");
  // Clearing the prompts and the view's events lets the second run's end and message be checked on
  // their own.
  prompts.Clear();
  m_view.events.clear();
  ASSERT_TRUE(monitors.Start(1, PortMonitorKind::Data));
  ASSERT_TRUE(DeliverUntil([&] { return !m_view.EndsOf(1).empty(); }));
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Cannot open COM2 (error 19). Retry or Cancel?"}));
}
