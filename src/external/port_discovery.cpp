#include "external/port_discovery.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/serial_port.h"

namespace {

constexpr uint8_t kMbiQuery = 0xFD;

// Reads one byte, giving up after `wait` or at a stop request. The port's read waits only on
// a stop token, so a watchdog turns the time limit into one.
bool ReadOneByte(ISerialPort& port, uint8_t& byte, std::stop_token stop,
                 std::chrono::milliseconds wait) {
  std::stop_source timeUp;
  std::stop_callback cancel(stop, [&timeUp] { timeUp.request_stop(); });
  std::jthread watchdog([&timeUp, wait](std::stop_token done) {
    std::mutex mutex;
    std::condition_variable_any cv;
    std::unique_lock lock(mutex);
    if (!cv.wait_for(lock, done, wait, [] { return false; })) timeUp.request_stop();
  });
  std::size_t got = 0;
  return port.Read(&byte, 1, got, timeUp.get_token()) == SerialResult::Ok && got == 1;
}

}  // namespace

bool ProbeMBI(int com, std::stop_token stop, std::chrono::milliseconds wait) {
  std::unique_ptr<ISerialPort> port = CreateSerialPort();
  if (port->Open(com, SerialAccess::ReadWrite) != 0) return false;
  // A port that will not take these settings may still answer; its answer decides.
  port->SetDataFormat();
  port->SetDtr(true);
  uint8_t answer = ' ';
  bool isMbi = false;
  if (port->Write(&kMbiQuery, 1, static_cast<uint32_t>(wait.count())) == SerialResult::Ok)
    isMbi = ReadOneByte(*port, answer, stop, wait) && answer == kMbiQuery;
  port->Close();
  return isMbi;
}

PortDiscovery DiscoverPorts(const std::function<bool(int com)>& isRunning, bool probe,
                            std::stop_token stop) {
  PortDiscovery found;
  for (int com = 1; com <= kSerialPortCount; ++com) {
    if (stop.stop_requested()) {
      found.bStopped = true;
      break;
    }
    const std::string name = "COM" + std::to_string(com) + " ";
    if (isRunning && isRunning(com)) {
      found.list += name;
      continue;
    }
    {
      std::unique_ptr<ISerialPort> port = CreateSerialPort();
      if (port->Open(com, SerialAccess::Read) != 0) continue;  // missing, or held elsewhere
      port->Close();
    }
    if (probe && ProbeMBI(com, stop)) {
      ++found.nMbis;
      found.nLastMbi = com;
    }
    if (stop.stop_requested()) {
      found.bStopped = true;
      break;
    }
    found.list += name;
  }
  return found;
}

std::string DiscoveryMessage(const std::string& list) {
  return list.empty() ? kNoPortsFound : "Found port(s) : " + list;
}

std::string ConfigureMbiQuestion(const PortDiscovery& found) {
  return "Found port(s) : " + found.list + "\nConfigure COM" + std::to_string(found.nLastMbi) +
         " with MBI?";
}
