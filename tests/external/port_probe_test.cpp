// The interface probe and Discover Ports on pseudo-terminals, each with a small fake interface
// on its far end that answers the probe in time, late, wrongly or never.

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../platform/test_temp_dir.h"
#include "external/port_discovery.h"
#include "platform/profile.h"
#include "platform/tty_serial_port.h"
#include "pty.h"

namespace {

using namespace std::chrono_literals;

enum class Answer { InTime, Late, Wrong, Never };

// The far end of a port: waits for the probe's 0xFD and answers as told. A late answer comes
// only once the prober has closed the port, however slow the machine.
class FakeInterface {
 public:
  explicit FakeInterface(Answer answer)
      : m_thread([this, answer](std::stop_token stop) { Serve(stop, answer); }) {}
  TestPty pty;
  std::atomic<int> queries{0};

 private:
  void Serve(std::stop_token stop, Answer answer) {
    while (!stop.stop_requested()) {
      pollfd fd{pty.master, POLLIN, 0};
      if (::poll(&fd, 1, 20) <= 0) continue;
      unsigned char byte = 0;
      if (::read(pty.master, &byte, 1) != 1) {
        std::this_thread::sleep_for(5ms);  // nobody has the port open
        continue;
      }
      if (byte != 0xFD) continue;
      ++queries;
      if (answer == Answer::Never) continue;
      if (answer == Answer::Late) {
        // The master hangs up once no one has the port open any more.
        for (;;) {
          pollfd hup{pty.master, 0, 0};
          if (stop.stop_requested() || (::poll(&hup, 1, 20) > 0 && (hup.revents & POLLHUP))) break;
        }
      }
      const unsigned char reply = answer == Answer::Wrong ? 'A' : 0xFD;
      [[maybe_unused]] ssize_t n = ::write(pty.master, &reply, 1);
    }
  }
  std::jthread m_thread;  // last: stops before the pty closes
};

class PortProbeTest : public ::testing::Test {
 protected:
  PortProbeTest() {
    GetProfile().SetPath(dir.File("vesk.ini"));
    // No port of this machine takes part: every COM names a device that is not there.
    for (int com = 1; com <= 8; ++com)
      GetProfile().WriteProfileString("Ports", "COM" + std::to_string(com), "/dev/vesk-test-no-port");
  }
  ~PortProbeTest() override { GetProfile().SetPath(""); }
  TempDir dir;
};

TEST_F(PortProbeTest, AnInterfaceIsAPortThatEchoesTheProbeInTimeAndThePortIsAlwaysClosed) {
  struct Case {
    Answer answer;
    std::chrono::milliseconds wait;
    bool isMbi;
  };
  const Case cases[] = {
      {Answer::InTime, 30s, true},  // the answer ends the wait, however long it may be
      {Answer::Late, kMbiAnswerWait, false},
      {Answer::Wrong, 30s, false},
      {Answer::Never, kMbiAnswerWait, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    FakeInterface mbi(c.answer);
    mbi.pty.MapTo(3);
    EXPECT_EQ(ProbeMBI(3, {}, c.wait), c.isMbi);
    EXPECT_EQ(mbi.queries, 1);
    // Closed again: it opens at once for anyone else.
    TtySerialPort other;
    EXPECT_EQ(other.Open(3, SerialAccess::Read), 0);
  }
  EXPECT_FALSE(ProbeMBI(4));  // no such device
}

TEST_F(PortProbeTest, CancelEndsTheWaitForAnAnswer) {
  FakeInterface silent(Answer::Never);
  silent.pty.MapTo(1);
  std::stop_source cancel;
  std::jthread user([&cancel] {
    std::this_thread::sleep_for(100ms);
    cancel.request_stop();
  });
  // A wait far longer than any test: only Cancel can end it.
  EXPECT_FALSE(ProbeMBI(1, cancel.get_token(), std::chrono::hours(1)));

  std::stop_source cancelled;
  cancelled.request_stop();
  const PortDiscovery found = DiscoverPorts(nullptr, true, cancelled.get_token());
  EXPECT_TRUE(found.bStopped);
  EXPECT_EQ(found.list, "");
}

TEST_F(PortProbeTest, DiscoveryListsThePortsCountsTheInterfacesAndSaysSo) {
  PortDiscovery found = DiscoverPorts(nullptr, true);
  EXPECT_EQ(found.list, "");
  EXPECT_EQ(DiscoveryMessage(found.list), "No COM ports found.");

  FakeInterface plain(Answer::Never), first(Answer::InTime), second(Answer::InTime);
  plain.pty.MapTo(2);
  first.pty.MapTo(5);
  found = DiscoverPorts(nullptr, true);
  EXPECT_EQ(found.list, "COM2 COM5 ");
  EXPECT_EQ(found.nMbis, 1);
  EXPECT_EQ(found.nLastMbi, 5);
  EXPECT_EQ(ConfigureMbiQuestion(found), "Found port(s) : COM2 COM5 \nConfigure COM5 with MBI?");

  second.pty.MapTo(7);
  found = DiscoverPorts(nullptr, true);
  EXPECT_EQ(found.list, "COM2 COM5 COM7 ");
  EXPECT_EQ(found.nMbis, 2);
  EXPECT_EQ(DiscoveryMessage(found.list), "Found port(s) : COM2 COM5 COM7 ");

  // A port a monitor of the program holds is listed but never probed, so an interface in use
  // is not offered again; without probes nothing is counted.
  const int queries = first.queries;
  found = DiscoverPorts([](int com) { return com == 5 || com == 8; }, true);
  EXPECT_EQ(found.list, "COM2 COM5 COM7 COM8 ");
  EXPECT_EQ(found.nMbis, 1);
  EXPECT_EQ(found.nLastMbi, 7);
  EXPECT_EQ(first.queries, queries);
  found = DiscoverPorts(nullptr, false);
  EXPECT_EQ(found.list, "COM2 COM5 COM7 ");
  EXPECT_EQ(found.nMbis, 0);
}

}  // namespace
