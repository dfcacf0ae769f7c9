// Control ports through the fake serial port (a pseudo-terminal has no modem lines): edges
// reach the bells view as debounced, a port that hangs up ends alone with its message, and a
// monitor being stopped never waits for a message box.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "external/port_monitor.h"
#include "external/port_monitor_threads.h"
#include "platform/clock.h"
#include "platform/fake_modem_driver.h"
#include "platform/fake_serial_port.h"
#include "platform/user_prompts.h"
#include "port_test_fixture.h"

namespace {

class ControlPortMonitorTest : public PortMonitorTest {
 protected:
  void TearDown() override {
    g_bAnyInputUsesRI = false;
    g_nPortDebounceMs = 20;
    PortMonitorTest::TearDown();
  }
  FakeSerialPorts m_ports;
};

// Prompts that nobody answers: a box waits until its worker is stopped.
class UnansweredPrompts : public IUserPrompts {
 public:
  UnansweredPrompts() : m_previous(&GetUserPrompts()) { SetUserPrompts(this); }
  ~UnansweredPrompts() override { SetUserPrompts(m_previous); }
  int Show(const PromptRequest&) override {
    ADD_FAILURE() << "a port thread must not wait for an answer it cannot give up";
    return IDCANCEL;
  }
  int ShowUnlessStopped(const PromptRequest& request, std::stop_token stop) override {
    std::unique_lock lock(m_mutex);
    m_texts.push_back(request.text);
    m_cv.notify_all();
    m_cv.wait(lock, stop, [] { return false; });
    return IDCANCEL;
  }
  bool WaitForBoxes(std::size_t count) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::seconds(20), [&] { return m_texts.size() >= count; });
  }

 private:
  IUserPrompts* m_previous;
  std::mutex m_mutex;
  std::condition_variable_any m_cv;
  std::vector<std::string> m_texts;
};

int ProcessThreads() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key)
    if (key == "Threads:") {
      int n = 0;
      status >> n;
      return n;
    }
  return -1;
}

}  // namespace

TEST_F(ControlPortMonitorTest, DebouncedEdgesReachTheBellsView) {
  VirtualClock clock(1000);
  g_nPortDebounceMs = 20;
  FakeSerialDevice& com3 = m_ports.Com(3);
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(2, PortMonitorKind::Control));
  ASSERT_TRUE(com3.WaitForWaits(1));
  EXPECT_TRUE(com3.Dtr());

  com3.SetLine(MS_CTS_ON, true);
  ASSERT_TRUE(DeliverUntil([&] { return m_view.InputsOf(2).size() == 1; }));
  clock.Set(1005);
  com3.SetLine(MS_CTS_ON, false);  // a bounce: held back while the clock stands still
  const int waits = com3.Waits();
  ASSERT_TRUE(com3.WaitForWaits(waits + 3));
  m_queue.DrainAll();
  EXPECT_EQ(m_view.InputsOf(2).size(), 1u);
  clock.Set(1020);  // its time is up: taken, as the line is still off
  ASSERT_TRUE(DeliverUntil([&] { return m_view.InputsOf(2).size() == 2; }));

  clock.Set(2000);
  com3.SetLines(MS_DSR_ON | MS_RLSD_ON);
  ASSERT_TRUE(DeliverUntil([&] { return m_view.InputsOf(2).size() == 4; }));
  EXPECT_EQ(m_view.InputsOf(2), (std::vector<intptr_t>{
                                    MakePortLineEvent(2, PORT_LINE_CTS, true),
                                    MakePortLineEvent(2, PORT_LINE_CTS, false),
                                    MakePortLineEvent(2, PORT_LINE_DSR, true),
                                    MakePortLineEvent(2, PORT_LINE_RLSD, true),
                                }));
  EXPECT_TRUE(m_view.EndsOf(2).empty());
}

// On a port whose driver counts its lines' transitions and waits for them, the monitor sleeps in
// the driver, and pulses over before it could look are posted edge by edge.
TEST_F(ControlPortMonitorTest, PulsesTooShortToSeeArePostedWhereTheDriverCountsThem) {
  g_nPortDebounceMs = 0;
  auto driver = std::make_shared<FakeModemDriver>(true, true);
  SetSerialPortFactory([driver] { return std::make_unique<ModemLinePort>(driver); });
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(1, PortMonitorKind::Control));
  ASSERT_TRUE(DeliverUntil([&] { return driver->waits > 0; }));
  driver->Toggle(MS_CTS_ON, 4);  // on, off, on, off
  ASSERT_TRUE(DeliverUntil([&] { return m_view.InputsOf(1).size() >= 4; }));
  const intptr_t on = MakePortLineEvent(1, PORT_LINE_CTS, true);
  const intptr_t off = MakePortLineEvent(1, PORT_LINE_CTS, false);
  EXPECT_EQ(m_view.InputsOf(1), (std::vector<intptr_t>{on, off, on, off}));
  // Stopped while it sleeps in the driver, it ends and says so.
  EXPECT_TRUE(monitors.StopAndWait(std::chrono::seconds(10)));
  m_queue.DrainAll();
  EXPECT_EQ(m_view.EndsOf(1), (std::vector<intptr_t>{MakePortEndedEvent(1, PORT_END_STOPPED)}));
}

// Eight control monitors sleeping in their drivers each post the edge that came just before
// their driver began to wait; one watch thread serves them all and ends with the last of them.
TEST_F(ControlPortMonitorTest, EightMonitorsShareOneWatchThatEndsWithThem) {
  g_nPortDebounceMs = 0;
  const int threadsBefore = ProcessThreads();
  std::vector<std::shared_ptr<FakeModemDriver>> drivers;
  for (int port = 0; port < 8; ++port) {
    auto driver = std::make_shared<FakeModemDriver>(true, true);
    driver->AtNextWaitStart([d = driver.get()] { d->Toggle(MS_DSR_ON, 1); });
    drivers.push_back(driver);
  }
  std::atomic<int> made{0};
  SetSerialPortFactory(
      [&] { return std::make_unique<ModemLinePort>(drivers[static_cast<std::size_t>(made++)]); });
  {
    CPortMonitorThreads monitors;
    for (int port = 0; port < 8; ++port) {
      ASSERT_TRUE(monitors.Start(port, PortMonitorKind::Control));
      ASSERT_TRUE(DeliverUntil([&] { return drivers[static_cast<std::size_t>(port)]->waits > 0; }));
    }
    ASSERT_TRUE(DeliverUntil([&] {
      for (int port = 0; port < 8; ++port)
        if (m_view.InputsOf(port).empty()) return false;
      return true;
    }));
    for (int port = 0; port < 8; ++port)
      EXPECT_EQ(m_view.InputsOf(port),
                (std::vector<intptr_t>{MakePortLineEvent(port, PORT_LINE_DSR, true)}))
          << port;
    EXPECT_EQ(ProcessThreads(), threadsBefore + 8 + 1) << "a thread per monitor and one watch";
    EXPECT_TRUE(monitors.Shutdown(std::chrono::seconds(10)));
  }
  SetSerialPortFactory(nullptr);
  EXPECT_EQ(ProcessThreads(), threadsBefore);
}

// A monitor thread starts with the signal mask of the thread that started it. Started from one
// that blocks every signal, it still ends at once when stopped while it sleeps in the driver.
TEST_F(ControlPortMonitorTest, AMonitorStartedFromAThreadThatBlocksSignalsStops) {
  auto driver = std::make_shared<FakeModemDriver>(true, true);
  SetSerialPortFactory([driver] { return std::make_unique<ModemLinePort>(driver); });
  CPortMonitorThreads monitors;
  std::thread starter([&] {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    EXPECT_TRUE(monitors.Start(3, PortMonitorKind::Control));
  });
  starter.join();
  ASSERT_TRUE(DeliverUntil([&] { return driver->waits > 0; }));
  const bool ended = monitors.StopAndWait(std::chrono::seconds(10));
  EXPECT_TRUE(ended) << "the stop did not end the wait in the driver";
  if (!ended) driver->HangUp();  // lets the stuck thread go before the test's objects do
  ASSERT_TRUE(DeliverUntil([&] { return !m_view.EndsOf(3).empty(); }));
  EXPECT_EQ(m_view.EndsOf(3), (std::vector<intptr_t>{MakePortEndedEvent(3, PORT_END_STOPPED)}));
}

TEST_F(ControlPortMonitorTest, RingIndicatorChangesAreFoundWhileAnInputUsesThem) {
  g_bAnyInputUsesRI = true;
  FakeSerialDevice& com1 = m_ports.Com(1);
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(0, PortMonitorKind::Control));
  ASSERT_TRUE(com1.WaitForWaits(1));
  com1.SetLine(MS_RING_ON, true);  // wakes no wait: found by looking again
  ASSERT_TRUE(DeliverUntil([&] { return !m_view.InputsOf(0).empty(); }));
  EXPECT_EQ(m_view.InputsOf(0), (std::vector<intptr_t>{MakePortLineEvent(0, PORT_LINE_RI, true)}));
}

TEST_F(ControlPortMonitorTest, APortThatHangsUpEndsAloneWithItsMessage) {
  RecordingPrompts prompts;
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(4, PortMonitorKind::Control));
  ASSERT_TRUE(monitors.Start(5, PortMonitorKind::Control));
  ASSERT_TRUE(m_ports.Com(5).WaitForWaits(1));
  ASSERT_TRUE(m_ports.Com(6).WaitForWaits(1));
  m_ports.Com(5).HangUp();
  ASSERT_TRUE(DeliverUntil([&] { return !m_view.EndsOf(4).empty(); }));
  EXPECT_EQ(m_view.EndsOf(4), (std::vector<intptr_t>{MakePortEndedEvent(4, PORT_END_ABANDONED)}));
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Abandoning COM5 after irrecoverable read error."}));
  EXPECT_FALSE(m_ports.Com(5).IsOpen());
  // The other port goes on.
  m_ports.Com(6).SetLine(MS_DSR_ON, true);
  ASSERT_TRUE(DeliverUntil([&] { return !m_view.InputsOf(5).empty(); }));
  EXPECT_TRUE(m_view.EndsOf(5).empty());
}

TEST_F(ControlPortMonitorTest, RetryOpensThePortOnceItIsFree) {
  RecordingPrompts prompts;
  m_ports.Com(2).FailOpens(16, 1);
  prompts.QueueAnswer(IDRETRY);
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(1, PortMonitorKind::Control));
  ASSERT_TRUE(m_ports.Com(2).WaitForWaits(1));
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Cannot open COM2 (error 16). Retry or Cancel?"}));
  EXPECT_TRUE(m_ports.Com(2).IsOpen());
}

TEST_F(ControlPortMonitorTest, StoppingAMonitorWhoseBoxIsUpAnswersCancelAndEndsStopped) {
  UnansweredPrompts prompts;
  m_ports.Com(7).FailOpens(16, 1000);
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(6, PortMonitorKind::Control));
  ASSERT_TRUE(prompts.WaitForBoxes(1));
  EXPECT_FALSE(monitors.IsStopping(6));
  monitors.Stop(6);
  ASSERT_TRUE(DeliverUntil([&] { return monitors.LiveThreads() == 0; }));
  m_queue.DrainAll();
  // Stopped, so that a restart waiting for this end takes place.
  EXPECT_EQ(m_view.EndsOf(6), (std::vector<intptr_t>{MakePortEndedEvent(6, PORT_END_STOPPED)}));
  EXPECT_FALSE(monitors.IsStopping(6));
}

TEST_F(ControlPortMonitorTest, AStopForAnEarlierRunNeverEndsALaterOne) {
  RecordingPrompts prompts;
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(0, PortMonitorKind::Control));
  monitors.Stop(0);
  ASSERT_TRUE(monitors.Start(0, PortMonitorKind::Data));  // waits for the first to let go
  ASSERT_TRUE(monitors.Start(0, PortMonitorKind::Control));
  const int waits = m_ports.Com(1).Waits();
  ASSERT_TRUE(m_ports.Com(1).WaitForWaits(waits + 1));
  m_ports.Com(1).SetLine(MS_CTS_ON, true);
  ASSERT_TRUE(DeliverUntil([&] { return !m_view.InputsOf(0).empty(); }));
  // Two runs ended on their stop, the third still runs; no box asked about a busy port.
  EXPECT_EQ(m_view.EndsOf(0).size(), 2u);
  EXPECT_EQ(monitors.LiveThreads(), 1);
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(ControlPortMonitorTest, NothingStartsOnceShuttingDown) {
  CPortMonitorThreads monitors;
  ASSERT_TRUE(monitors.Start(3, PortMonitorKind::Control));
  EXPECT_TRUE(monitors.Shutdown(std::chrono::seconds(10)));
  EXPECT_TRUE(monitors.IsShuttingDown());
  // The end message of the stopped run would ask for a restart: refused.
  EXPECT_FALSE(monitors.Start(3, PortMonitorKind::Control));
  EXPECT_FALSE(monitors.Start(9, PortMonitorKind::Control));
  EXPECT_EQ(monitors.LiveThreads(), 0);
  EXPECT_FALSE(m_ports.Com(4).IsOpen());
}

TEST_F(ControlPortMonitorTest, StopAndRestartUnderLoadLeaveNoThreadBehind) {
  const int threadsBefore = ProcessThreads();
  RecordingPrompts prompts;
  std::atomic<bool> driving{true};
  std::thread driver([&] {
    uint32_t lines = 0;
    while (driving) {
      lines ^= MS_CTS_ON | (lines & MS_CTS_ON ? MS_DSR_ON : 0);
      for (int com = 1; com <= 8; ++com) m_ports.Com(com).SetLines(lines);
      std::this_thread::yield();
    }
  });
  {
    CPortMonitorThreads monitors;
    for (int round = 0; round < 20; ++round) {
      for (int port = 0; port < 8; ++port)
        ASSERT_TRUE(
            monitors.Start(port, port % 2 ? PortMonitorKind::Data : PortMonitorKind::Control));
      if (round % 2) monitors.StopAll();
      m_queue.DrainAll();
    }
    EXPECT_TRUE(monitors.Shutdown(std::chrono::seconds(10)));
    EXPECT_EQ(monitors.LiveThreads(), 0);
  }
  driving = false;
  driver.join();
  m_queue.DrainAll();
  for (int port = 0; port < 8; ++port) {
    // Every run ended once, stopped, and let go of its port.
    EXPECT_EQ(m_view.EndsOf(port).size(), 20u) << port;
    for (intptr_t e : m_view.EndsOf(port)) EXPECT_EQ(PortEventValue(e), PORT_END_STOPPED);
    EXPECT_FALSE(m_ports.Com(port + 1).IsOpen());
  }
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_EQ(ProcessThreads(), threadsBefore);
}
