#pragma once
// What the port monitor tests share: a queue in place of the UI thread, a stand-in for the
// bells view that collects WM_PORT_EVENT messages, and waits on conditions with a generous
// bound (never on a time).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/port_event.h"
#include "platform/ui_poster.h"
#include "ringing/timer_events.h"

class PortEventCollector : public MessageTarget {
 public:
  std::vector<intptr_t> events;  // lParams of WM_PORT_EVENT, in order of arrival
  void OnPostedMessage(uint32_t msg, uintptr_t, intptr_t lParam) override {
    if (msg == WM_PORT_EVENT) events.push_back(lParam);
  }
  std::vector<intptr_t> EndsOf(int port) const {
    std::vector<intptr_t> ends;
    for (intptr_t e : events)
      if (PortEventKindOf(e) == PORT_KIND_ENDED && PortEventPort(e) == port) ends.push_back(e);
    return ends;
  }
  std::vector<intptr_t> InputsOf(int port) const {
    std::vector<intptr_t> inputs;
    for (intptr_t e : events)
      if (PortEventKindOf(e) == PORT_KIND_INPUT && PortEventPort(e) == port) inputs.push_back(e);
    return inputs;
  }
};

class PortMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MarkUiThread();
    SetUiPoster(&m_queue);
    g_hBellsView.store(m_view.GetHandle());
  }
  void TearDown() override {
    g_hBellsView.store(0);
    SetUiPoster(nullptr);
  }

  // Delivers what the monitors post until `done` holds; false when it still did not after
  // a long time.
  bool DeliverUntil(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      m_queue.DrainAll();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  QueuedUiPoster m_queue;
  PortEventCollector m_view;
};

#include <memory>
#include <string>

#include "external/port_diagnostics.h"

// A port monitor window that counts what it is told; installs its maker for its lifetime.
class FakePortMonitorWindows : public IPortMonitorWindowMaker {
 public:
  struct Window : IPortMonitorWindow {
    FakePortMonitorWindows* owner;
    explicit Window(FakePortMonitorWindows* o) : owner(o) {}
    ~Window() override { owner->alive = false; }
    void OnLinesAdded(int count) override {
      owner->told.push_back(count);
      owner->shown += count;
    }
  };
  FakePortMonitorWindows() { SetPortMonitorWindowMaker(this); }
  ~FakePortMonitorWindows() override {
    g_portDiagnostics.Close();
    SetPortMonitorWindowMaker(nullptr);
  }
  std::unique_ptr<IPortMonitorWindow> Make(const PortMonitorWindowSpec& s) override {
    spec = s;
    alive = true;
    ++made;
    told.clear();
    shown = 0;
    return std::make_unique<Window>(this);
  }
  void FocusBellsView() override { ++focusReturns; }

  // The lines the window has been told of, from `from` on.
  std::vector<std::string> Shown(int from = 0) const {
    return std::vector<std::string>(spec.lines->begin() + from, spec.lines->begin() + shown);
  }

  PortMonitorWindowSpec spec;
  bool alive = false;
  int made = 0;
  int focusReturns = 0;
  std::vector<int> told;
  int shown = 0;
};
