// The modem lines of a tty through a stand-in driver: counted transitions handed on one at a
// time, waits that sleep in the driver and end on a change, a time-out or a stop, and the poll
// of a driver that can do neither. (A pseudo-terminal has no modem lines at all: see
// serial_port_test.)

#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/fake_modem_driver.h"
#include "platform/modem_line_wait.h"

namespace {

constexpr uint32_t kMask = MS_CTS_ON | MS_DSR_ON | MS_RLSD_ON;

struct Driver {
  const char* name;
  bool counts, waits;
};
const Driver kDrivers[] = {
    {"counts and waits", true, true},
    {"counts only", true, false},
    {"waits only", false, true},
    {"neither", false, false},
};

// A long wait on the lines, while another thread does `act` a little after it began.
template <class Act>
SerialResult WaitWhile(ModemLineWaiter& lines, uint32_t& seen, int& error, Act act) {
  std::stop_source never;
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    act();
  });
  const SerialResult result = lines.Wait(seen, kMask, 60000, never.get_token(), error);
  other.join();
  return result;
}

// A wait whose time is ten minutes; a guard stops it if it has not ended after a long while,
// so that a wait that would sleep out its time fails as Stopped instead of holding up the tests.
SerialResult WaitUnlessHung(ModemLineWaiter& lines, uint32_t& seen, int& error) {
  std::stop_source stop;
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  std::thread guard([&] {
    std::unique_lock lock(mutex);
    if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) stop.request_stop();
  });
  const SerialResult result = lines.Wait(seen, kMask, 600000, stop.get_token(), error);
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  cv.notify_all();
  guard.join();
  return result;
}

}  // namespace

TEST(ModemLineWaiter, APulseBetweenTwoReadsIsHandedOnWhereTheDriverCountsIt) {
  for (const Driver& d : kDrivers) {
    FakeModemDriver driver(d.counts, d.waits);
    ModemLineWaiter lines(driver);
    uint32_t status = 0, seen = 0;
    int error = 0;
    std::stop_source never;
    ASSERT_EQ(lines.GetModemStatus(status), 0) << d.name;
    driver.Toggle(MS_CTS_ON, 2);  // on and off again before anyone looked
    driver.Toggle(MS_DSR_ON, 3);  // on, off and on
    std::vector<uint32_t> handedOn;
    while (lines.Wait(seen, kMask, 30, never.get_token(), error) == SerialResult::Ok) {
      ASSERT_EQ(lines.GetModemStatus(status), 0);
      handedOn.push_back(status);
      ASSERT_LT(handedOn.size(), 10u) << d.name;
    }
    if (d.counts) {
      // Every transition, one at a time, each line from the level handed on before.
      const std::vector<uint32_t> expected = {MS_CTS_ON | MS_DSR_ON, 0, MS_DSR_ON};
      EXPECT_EQ(handedOn, expected) << d.name;
      EXPECT_EQ(lines.CountsTransitions(), ModemLineWaiter::Ability::Yes);
    } else {
      // Only the levels can be seen: the pulse is gone, DSR stays on.
      EXPECT_EQ(handedOn, std::vector<uint32_t>{MS_DSR_ON}) << d.name;
      EXPECT_EQ(lines.CountsTransitions(), ModemLineWaiter::Ability::No);
    }
    EXPECT_EQ(status, MS_DSR_ON) << d.name;
  }
}

TEST(ModemLineWaiter, AWaitEndsOnAChangeFromAnotherThreadAndAtItsTime) {
  for (const Driver& d : kDrivers) {
    FakeModemDriver driver(d.counts, d.waits);
    ModemLineWaiter lines(driver);
    uint32_t seen = 0;
    int error = 0;
    EXPECT_EQ(WaitWhile(lines, seen, error, [&] { driver.Toggle(MS_RLSD_ON, 1); }),
              SerialResult::Ok)
        << d.name;
    EXPECT_EQ(seen, MS_RLSD_ON) << d.name;
    uint32_t status = 0;
    ASSERT_EQ(lines.GetModemStatus(status), 0);
    EXPECT_EQ(status, MS_RLSD_ON);

    // Nothing changes: the wait times out. A driver that waits sleeps out the whole time in one
    // wait, its lines looked at only before and after it and once from outside, not polled.
    driver.reads = 0;
    const int waitsBefore = driver.waits;
    EXPECT_EQ(lines.Wait(seen, kMask, 200, std::stop_token(), error), SerialResult::TimedOut)
        << d.name;
    if (d.waits) {
      EXPECT_EQ(driver.waits - waitsBefore, 1) << d.name;
      EXPECT_LE(driver.reads.load(), 3) << d.name;
      EXPECT_EQ(lines.WaitsInDriver(), ModemLineWaiter::Ability::Yes);
    } else {
      EXPECT_EQ(lines.WaitsInDriver(), ModemLineWaiter::Ability::No);
    }
  }
}

// The driver takes the counters as its wait begins, so a change after the last look at the
// lines and before that moment does not end its sleep: it is handed on all the same, without
// waiting for the wait's time to run out. With counters and with levels alone.
TEST(ModemLineWaiter, AChangeJustBeforeTheDriverBeginsToWaitIsHandedOnWithoutWaitingOutTheTime) {
  for (const bool counts : {true, false}) {
    FakeModemDriver driver(counts, true);
    ModemLineWaiter lines(driver);
    uint32_t status = 0, seen = 0;
    int error = 0;
    ASSERT_EQ(lines.GetModemStatus(status), 0);
    driver.AtNextWaitStart([&] { driver.Toggle(MS_DSR_ON, 1); });
    EXPECT_EQ(WaitUnlessHung(lines, seen, error), SerialResult::Ok) << counts;
    EXPECT_EQ(seen, MS_DSR_ON) << counts;
    ASSERT_EQ(lines.GetModemStatus(status), 0);
    EXPECT_EQ(status, MS_DSR_ON) << counts;
  }
}

// Eight ports wait at once, as eight control monitors do, each with a change just before its
// driver begins to wait: every one is handed on, though one watch looks in on all the waits.
TEST(ModemLineWaiter, EightWaitsAtOnceEachHaveTheChangeJustBeforeTheirDriverWaitedHandedOn) {
  for (const bool counts : {true, false}) {
    std::vector<std::unique_ptr<FakeModemDriver>> drivers;
    std::vector<std::unique_ptr<ModemLineWaiter>> waiters;
    for (int port = 0; port < 8; ++port) {
      drivers.push_back(std::make_unique<FakeModemDriver>(counts, true));
      waiters.push_back(std::make_unique<ModemLineWaiter>(*drivers.back()));
    }
    std::vector<SerialResult> results(8, SerialResult::Failed);
    std::vector<uint32_t> seen(8, 0);
    std::vector<std::thread> threads;
    for (int port = 0; port < 8; ++port) {
      threads.emplace_back([&, port] {
        FakeModemDriver& driver = *drivers[port];
        const uint32_t line = port % 2 ? MS_CTS_ON : MS_RLSD_ON;
        uint32_t status = 0;
        int error = 0;
        if (waiters[port]->GetModemStatus(status) != 0) return;
        driver.AtNextWaitStart([&driver, line] { driver.Toggle(line, 1); });
        results[port] = WaitUnlessHung(*waiters[port], seen[port], error);
      });
    }
    for (std::thread& t : threads) t.join();
    for (int port = 0; port < 8; ++port) {
      EXPECT_EQ(results[port], SerialResult::Ok) << counts << " port " << port;
      EXPECT_EQ(seen[port], port % 2 ? MS_CTS_ON : MS_RLSD_ON) << counts << " port " << port;
    }
  }
}

// However soon after the wait begins the stop comes (before the driver sleeps, or while it
// does), the wait ends.
TEST(ModemLineWaiter, AStopEndsAWaitInTheDriverWheneverItComes) {
  FakeModemDriver driver(true, true);
  ModemLineWaiter lines(driver);
  std::mt19937 random(7);
  for (int i = 0; i < 220; ++i) {
    std::stop_source stop;
    // Mostly within the first two milliseconds; the last few around the watch's look at the
    // wait, which must neither hold up the stop nor outlive the wait it looked at.
    const auto delay = i < 200 ? std::chrono::microseconds(random() % 2000)
                               : ModemLineWaiter::kDriverWaitLook - std::chrono::milliseconds(2) +
                                     std::chrono::microseconds(random() % 4000);
    std::thread stopper([&] {
      std::this_thread::sleep_for(delay);
      stop.request_stop();
    });
    uint32_t seen = 0;
    int error = 0;
    EXPECT_EQ(lines.Wait(seen, kMask, 600000, stop.get_token(), error), SerialResult::Stopped);
    stopper.join();
  }
  EXPECT_GT(driver.waits.load(), 0);
}

TEST(ModemLineWaiter, AHangUpFailsTheWait) {
  for (const Driver& d : kDrivers) {
    FakeModemDriver driver(d.counts, d.waits);
    ModemLineWaiter lines(driver);
    uint32_t seen = 0;
    int error = 0;
    EXPECT_EQ(WaitWhile(lines, seen, error, [&] { driver.HangUp(); }), SerialResult::Failed)
        << d.name;
    EXPECT_EQ(error, EIO) << d.name;
  }
}
