// How soon a byte from a bell interface reaches the UI thread's queue: a data-port monitor
// reads COM1, which is mapped to a pseudo-terminal, while this program writes one byte at a
// time into the other end, paced as at 2400 baud. Each post is stamped as it is made and
// compared with the moment the byte was written; a plain reader on a second pseudo-terminal
// shows what the terminal and the scheduler cost alone. 1000 bytes, or the count given as the
// first argument. Then the CPU and the wake-ups a second (the context switches of every thread
// but this one) that eight idle control-port monitors cost, on drivers that wait for a line
// change and count transitions (as a serial port or a USB adapter does), and on drivers that
// can do neither and are looked at every millisecond (as some adapters are). A
// pseudo-terminal has no modem lines, so those drivers are the stand-in of
// platform/fake_modem_driver.h, which sleeps in poll() where the kernel sleeps in TIOCMIWAIT.
// Last, how soon a control line's edge is posted when it comes while the monitor sleeps in the
// driver, and when it comes just before the driver's wait begins (which the driver misses).

#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "external/port_monitor.h"
#include "external/port_monitor_threads.h"
#include "platform/fake_modem_driver.h"
#include "platform/port_event.h"
#include "platform/profile.h"
#include "platform/ui_poster.h"
#include "ringing/timer_events.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int64_t> g_postedNs{0};
std::atomic<int> g_posts{0};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// Stands in for the UI poster: stamps each byte's post on the monitor thread.
class StampingPoster : public IUiPoster {
 public:
  void Post(WindowHandle, uint32_t msg, uintptr_t, intptr_t lParam) override {
    if (msg != WM_PORT_EVENT || PortEventKindOf(lParam) != PORT_KIND_INPUT) return;
    g_postedNs.store(NowNs(), std::memory_order_release);
    g_posts.fetch_add(1, std::memory_order_acq_rel);
  }
};

class Target : public MessageTarget {
 public:
  void OnPostedMessage(uint32_t, uintptr_t, intptr_t) override {}
};

// Writes `count` bytes one at a time into `master`, paced as at 2400 baud, and returns for
// each the microseconds until its post was stamped.
std::vector<double> Measure(int master, int count) {
  std::vector<double> latencyUs;
  latencyUs.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int before = g_posts.load();
    const uint8_t byte = static_cast<uint8_t>('1' + i % 9);
    const int64_t written = NowNs();
    if (::write(master, &byte, 1) != 1) break;
    const auto giveUp = Clock::now() + std::chrono::seconds(2);
    while (g_posts.load(std::memory_order_acquire) == before && Clock::now() < giveUp) {
    }
    if (g_posts.load() == before) {
      std::printf("byte %d was not posted within 2 s\n", i);
      break;
    }
    latencyUs.push_back(static_cast<double>(g_postedNs.load() - written) / 1000.0);
    std::this_thread::sleep_for(std::chrono::microseconds(4167));  // 2400 baud, 10 bits a byte
  }
  return latencyUs;
}

void Print(const char* what, const char* unit, std::vector<double> latencyUs) {
  if (latencyUs.empty()) return;
  std::sort(latencyUs.begin(), latencyUs.end());
  auto at = [&](double q) {
    return latencyUs[std::min(latencyUs.size() - 1,
                              static_cast<std::size_t>(q * static_cast<double>(latencyUs.size())))];
  };
  std::printf("%-32s %4zu %-5s  median %7.1f  90%% %7.1f  99%% %7.1f  max %7.1f us\n", what,
              latencyUs.size(), unit, at(0.5), at(0.9), at(0.99), latencyUs.back());
}

// The pseudo-terminal alone: a thread that only reads the other end and stamps each byte.
std::vector<double> MeasurePtyAlone(int count) {
  termios raw{};
  ::cfmakeraw(&raw);
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) return {};
  std::thread reader([slave, count] {
    uint8_t byte;
    for (int i = 0; i < count && ::read(slave, &byte, 1) == 1; ++i) {
      g_postedNs.store(NowNs(), std::memory_order_release);
      g_posts.fetch_add(1, std::memory_order_acq_rel);
    }
  });
  std::vector<double> result = Measure(master, count);
  ::close(master);
  reader.join();
  ::close(slave);
  return result;
}

// The CPU time of the whole process, to the nanosecond (not sampled at the scheduler's tick).
double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The context switches so far of every thread of the process but the calling one: how often
// the monitors and whatever serves them were woken.
long ContextSwitchesOfOtherThreads() {
  const std::string self = std::to_string(::gettid());
  long total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    std::string key;
    long value = 0;
    while (status >> key)
      if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
        status >> value;
        total += value;
      }
  }
  return total;
}

// `count` control monitors with nothing happening on their lines: the share of one core the
// process uses and the wake-ups a second of its other threads while they watch for `seconds`.
void MeasureIdleControlMonitors(const char* what, int count, bool driverWaits, double seconds) {
  SetSerialPortFactory([driverWaits] {
    return std::make_unique<ModemLinePort>(
        std::make_shared<FakeModemDriver>(driverWaits, driverWaits));
  });
  CPortMonitorThreads monitors;
  for (int port = 0; port < count; ++port) monitors.Start(port, PortMonitorKind::Control);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // open and settle
  const long switchesBefore = ContextSwitchesOfOtherThreads();
  const double cpuBefore = CpuSeconds();
  const auto wallBefore = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = CpuSeconds() - cpuBefore;
  const long switches = ContextSwitchesOfOtherThreads() - switchesBefore;
  const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
  monitors.Shutdown(std::chrono::seconds(2));
  SetSerialPortFactory(nullptr);
  std::printf("%-52s %6.3f%% of a core  %7.1f wake-ups/s\n", what, 100.0 * cpu / wall,
              static_cast<double>(switches) / wall);
}

// A control monitor on a driver that waits and counts: `count` CTS edges, each made while the
// monitor sleeps in the driver or, where `beforeWait`, as the driver's wait begins, and for each
// the microseconds until its post. An edge before the wait asks for the next at the next wait's
// start: the one that begins as soon as the monitor has posted this edge.
std::vector<double> MeasureControlEdges(int count, bool beforeWait) {
  auto driver = std::make_shared<FakeModemDriver>(true, true);
  FakeModemDriver* edges = driver.get();
  SetSerialPortFactory([driver] { return std::make_unique<ModemLinePort>(driver); });
  g_nPortDebounceMs.store(0);
  CPortMonitorThreads monitors;
  monitors.Start(0, PortMonitorKind::Control);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::vector<double> latencyUs;
  std::vector<std::atomic<int64_t>> edgeNs(static_cast<std::size_t>(count));
  std::atomic<int> made{0};
  std::function<void()> edge = [&] {
    const int i = made.fetch_add(1);
    if (beforeWait && i + 1 < count) edges->AtNextWaitStart(edge);
    edgeNs[static_cast<std::size_t>(i)].store(NowNs());
    edges->Toggle(MS_CTS_ON, 1);
  };
  if (beforeWait) edges->AtNextWaitStart(edge);
  for (int i = 0; i < count; ++i) {
    const int before = g_posts.load();
    if (!beforeWait) edge();
    const auto giveUp = Clock::now() + std::chrono::seconds(3);
    while (g_posts.load(std::memory_order_acquire) == before && Clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (g_posts.load() == before) {
      std::printf("edge %d was not posted within 3 s\n", i);
      break;
    }
    latencyUs.push_back(
        static_cast<double>(g_postedNs.load() - edgeNs[static_cast<std::size_t>(i)].load()) /
        1000.0);
    if (!beforeWait)
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + i % 7));  // back asleep
  }
  monitors.Shutdown(std::chrono::seconds(2));
  SetSerialPortFactory(nullptr);
  return latencyUs;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
  const std::vector<double> alone = MeasurePtyAlone(count);
  termios raw{};
  ::cfmakeraw(&raw);
  int master = -1, slave = -1;
  char name[128];
  if (::openpty(&master, &slave, name, &raw, nullptr) != 0) {
    std::perror("openpty");
    return 1;
  }
  ::close(slave);
  GetProfile().WriteProfileString("Ports", "COM1", name);
  StampingPoster poster;
  SetUiPoster(&poster);
  Target view;
  g_hBellsView.store(view.GetHandle());

  CPortMonitorThreads monitors;
  monitors.Start(0, PortMonitorKind::Data);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let it open and wait

  const std::vector<double> monitored = Measure(master, count);
  monitors.Shutdown(std::chrono::seconds(1));
  SetUiPoster(nullptr);
  ::close(master);
  GetProfile().DeleteProfileKey("Ports", "COM1");

  std::printf("A byte from the far end of a pseudo-terminal until it is posted:\n");
  Print("pseudo-terminal and a reader", "bytes", alone);
  Print("through the data-port monitor", "bytes", monitored);

  std::printf("Eight idle control-port monitors, over 5 s:\n");
  MeasureIdleControlMonitors("none (the process alone)", 0, true, 5.0);
  MeasureIdleControlMonitors("drivers that wait and count (sleep in the driver)", 8, true, 5.0);
  MeasureIdleControlMonitors("drivers that cannot (looked at every millisecond)", 8, false, 5.0);

  StampingPoster edgePoster;
  SetUiPoster(&edgePoster);
  std::printf("A control line's edge until it is posted:\n");
  Print("while the driver waits", "edges", MeasureControlEdges(200, false));
  Print("just before the driver's wait", "edges", MeasureControlEdges(200, true));
  SetUiPoster(nullptr);
  return monitored.empty() ? 1 : 0;
}