/*
 * Keeps, for each port, the monitor runs started on it, each a thread plus a RunState that the
 * thread marks ended as its last step. Start waits out a port's earlier runs before starting a new
 * one, Stop only requests a stop, and StopAndWait requests every stop, then waits under one
 * deadline. A run that does not end in time is detached.
 */
#include "external/port_monitor_threads.h"

#include <condition_variable>

#include "external/control_port_monitor.h"
#include "external/data_port_monitor.h"

namespace {

// How long a start waits for the port's previous run to let go of the port. Stopping is
// immediate, so this is only a bound against a thread stuck in the system.
constexpr auto kReplaceWait = std::chrono::seconds(2);

}  // namespace

// Shared by the Run record and the thread's lambda, so the thread can still set ended after its
// record is cleared or detached.
struct CPortMonitorThreads::RunState {
  std::mutex mutex;
  std::condition_variable cv;
  bool ended = false;
};

CPortMonitorThreads::~CPortMonitorThreads() { Shutdown(std::chrono::seconds(1)); }

void CPortMonitorThreads::Finish(Run& run, std::chrono::milliseconds limit) {
  run.thread.request_stop();
  bool ended;
  {
    std::unique_lock lock(run.state->mutex);
    // The predicate also catches an end that came before the wait began; ended is false when the
    // limit passed first.
    ended = run.state->cv.wait_for(lock, limit, [&] { return run.state->ended; });
  }
  if (ended) {
    if (run.thread.joinable()) run.thread.join();
  } else if (run.thread.joinable()) {
    run.thread.detach();  // it keeps its own state alive and ends on its own
  }
}

bool CPortMonitorThreads::Start(int nPort, PortMonitorKind kind) {
  if (nPort < 0 || nPort >= kSerialPortCount) return false;
  std::lock_guard lock(m_mutex);
  if (m_bShuttingDown) return false;
  auto& runs = m_runs[static_cast<std::size_t>(nPort)];
  // The old runs are stopped and waited for before the new thread exists, all under m_mutex, so
  // other callers wait up to kReplaceWait per old run.
  for (Run& run : runs) Finish(run, kReplaceWait);
  runs.clear();
  // Published before the thread starts, so the new run reads the current debounce time.
  PublishPortDebounceTime();
  Run run;
  run.state = std::make_shared<RunState>();
  run.thread = std::jthread([nPort, kind, state = run.state](std::stop_token stop) {
    if (kind == PortMonitorKind::Control)
      ControlPortThreadProc(nPort, stop);
    else
      DataPortThreadProc(nPort, stop);
    // Set under the state's mutex, which Finish, StopAndWait, IsStopping and LiveThreads also take
    // to read it.
    std::lock_guard done(state->mutex);
    state->ended = true;
    state->cv.notify_all();
  });
  runs.push_back(std::move(run));
  return true;
}

void CPortMonitorThreads::Stop(int nPort) {
  if (nPort < 0 || nPort >= kSerialPortCount) return;
  std::lock_guard lock(m_mutex);
  for (Run& run : m_runs[static_cast<std::size_t>(nPort)]) run.thread.request_stop();
}

void CPortMonitorThreads::StopAll() {
  for (int port = 0; port < kSerialPortCount; ++port) Stop(port);
}

bool CPortMonitorThreads::Shutdown(std::chrono::milliseconds limit) {
  {
    std::lock_guard lock(m_mutex);
    m_bShuttingDown = true;
  }
  return StopAndWait(limit);
}

bool CPortMonitorThreads::StopAndWait(std::chrono::milliseconds limit) {
  std::lock_guard lock(m_mutex);
  for (auto& runs : m_runs)
    for (Run& run : runs) run.thread.request_stop();
  // One deadline for all runs: with a limit of 1000 ms and a first run taking 700 ms, the next
  // gets about 300 ms, and any after the deadline 0 ms.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool allEnded = true;
  for (auto& runs : m_runs) {
    for (Run& run : runs) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      Finish(run, std::max(left, std::chrono::milliseconds(0)));
      // Read after Finish, so a detached run counts as not ended.
      std::lock_guard state(run.state->mutex);
      allEnded = allEnded && run.state->ended;
    }
    runs.clear();
  }
  return allEnded;
}

bool CPortMonitorThreads::IsShuttingDown() const {
  std::lock_guard lock(m_mutex);
  return m_bShuttingDown;
}

bool CPortMonitorThreads::IsStopping(int nPort) const {
  if (nPort < 0 || nPort >= kSerialPortCount) return false;
  std::lock_guard lock(m_mutex);
  const auto& runs = m_runs[static_cast<std::size_t>(nPort)];
  if (runs.empty()) return false;
  const Run& run = runs.back();
  std::lock_guard state(run.state->mutex);
  return run.thread.get_stop_token().stop_requested() && !run.state->ended;
}

int CPortMonitorThreads::LiveThreads() const {
  std::lock_guard lock(m_mutex);
  int live = 0;
  for (const auto& runs : m_runs)
    for (const Run& run : runs) {
      std::lock_guard state(run.state->mutex);
      if (!run.state->ended) ++live;
    }
  return live;
}
