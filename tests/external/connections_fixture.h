#pragma once
// A ringing document with external connections on fake serial ports: the monitors they start
// are a set of this test's own, and a probe records what each input led to.

#include <memory>
#include <string>
#include <vector>

#include "../ringing/command_fixture.h"
#include "external/ext_connections.h"
#include "external/port_monitor_threads.h"
#include "platform/fake_serial_port.h"
#include "platform/port_event.h"

// Connections that note each strike they filter, each blow they ring and each switch action.
// The filter's answer is scripted (every strike passes unless told otherwise).
class ProbeConnections : public CExtConnections {
 public:
  using CExtConnections::CExtConnections;
  std::vector<std::string> log;
  bool filterPasses = true;
  bool realFilter = false;  // use the real filter instead of the script
  bool realActions = false;

  bool AcceptStrike(int sensor) override {
    log.push_back("strike " + std::to_string(sensor));
    return realFilter ? CExtConnections::AcceptStrike(sensor) : filterPasses;
  }
  void RingExternalBell(int sensor) override {
    log.push_back("ring " + std::to_string(sensor));
    CExtConnections::RingExternalBell(sensor);
  }
  void DoSwitchAction(int sw) override {
    log.push_back("switch " + std::to_string(sw));
    if (realActions) CExtConnections::DoSwitchAction(sw);
  }
};

class ConnectionsTest : public CommandTest {
 protected:
  ~ConnectionsTest() override {
    conn.reset();
    monitors.Shutdown(std::chrono::seconds(10));
  }
  // Links fresh connections to the document: its monitors start on the fake ports.
  ProbeConnections& Connect() {
    conn = std::make_unique<ProbeConnections>(monitors);
    conn->SetDocument(doc.get());
    return *conn;
  }
  COptions& options() { return doc->m_options; }
  // Bell row i on COM<port> and signal, ringing bell mapTo.
  void Bell(int i, int port, int signal, int mapTo) { options().SetExtBell(i, port, signal, mapTo); }
  void Switch(int j, int port, int signal, int action) {
    options().SetExtSwitch(j, port, signal, action);
  }
  std::vector<std::string> TakeLog() {
    auto log = conn->log;
    conn->log.clear();
    return log;
  }

  FakeSerialDevice& Com(int n) { return fakePorts->Com(n); }

  // Fake ports unless a test lets go of them for real ones.
  std::unique_ptr<FakeSerialPorts> fakePorts = std::make_unique<FakeSerialPorts>();
  CPortMonitorThreads monitors;
  std::unique_ptr<ProbeConnections> conn;
};

using Log = std::vector<std::string>;
