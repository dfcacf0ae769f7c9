#pragma once
// Starting and stopping the port monitors: one thread per port in use, each run with a stop
// token of its own. Stopping a run asks it to close its port and post its end; a later run on
// the same port never sees that stop. Once the program is shutting down, no monitor starts
// again (an end message arriving then must not restart one).
//
// Called on the UI thread (the lock only keeps tests and the odd caller safe).

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/serial_port.h"

enum class PortMonitorKind { Data = 1, Control = 2 };

class CPortMonitorThreads {
 public:
  CPortMonitorThreads() = default;
  ~CPortMonitorThreads();  // shuts down, waiting a second at most
  CPortMonitorThreads(const CPortMonitorThreads&) = delete;
  CPortMonitorThreads& operator=(const CPortMonitorThreads&) = delete;

  // Starts a monitor of this kind on the port (0..7) on its own thread. An earlier run on the
  // port is stopped and waited for first, so two never hold one port. False while shutting
  // down and for a port out of range.
  bool Start(int nPort, PortMonitorKind kind);
  // Asks the port's run to stop; it then closes the port and posts its end (stopped).
  void Stop(int nPort);
  void StopAll();
  // Stops every run and waits up to `limit` for the threads to end, so that none posts any more
  // (its end message is posted by then). True when all have ended.
  bool StopAndWait(std::chrono::milliseconds limit);
  // The same, and every later start is refused.
  bool Shutdown(std::chrono::milliseconds limit);
  bool IsShuttingDown() const;

  // The port's run has been asked to stop and has not ended yet.
  bool IsStopping(int nPort) const;
  // Monitor threads started here that have not ended.
  int LiveThreads() const;

 private:
  struct RunState;
  struct Run {
    std::shared_ptr<RunState> state;
    std::jthread thread;
  };
  // Ends a run: waits for it within the limit and joins it, or lets it finish on its own.
  static void Finish(Run& run, std::chrono::milliseconds limit);

  mutable std::mutex m_mutex;
  bool m_bShuttingDown = false;
  std::array<std::vector<Run>, kSerialPortCount> m_runs;  // the last run of each is current
};

// The program's monitors.
extern CPortMonitorThreads g_portMonitors;
