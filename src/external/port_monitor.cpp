/*
 * Holds the values the monitor threads read in place of the options, and the steps every port
 * monitor shares: opening its port with a Retry or Cancel prompt on failure, closing it, and
 * posting input events and its own end to the bells view. Each prompt is tied to the run's stop
 * token.
 */
#include "external/port_monitor.h"

#include <algorithm>

#include "options/options.h"
#include "platform/port_event.h"
#include "platform/user_prompts.h"
#include "ringing/timer_events.h"

std::atomic<bool> g_bAnyInputUsesRI{false};
std::atomic<int> g_nPortDebounceMs{20};

void PublishPortDebounceTime() {
  // Without options the last stored value stays; a negative setting is stored as 0.
  if (g_pOptions)
    g_nPortDebounceMs.store(std::max(0, g_pOptions->GetDebounceTime()), std::memory_order_release);
}

CPortMonitor::CPortMonitor(int nPort, std::stop_token stop)
    : m_hPort(CreateSerialPort()), m_nPort(nPort), m_stop(std::move(stop)) {}

CPortMonitor::~CPortMonitor() { ClosePort(); }

void CPortMonitor::PostPortEvent(intptr_t lParam) {
  const WindowHandle target = g_hBellsView.load(std::memory_order_acquire);
  if (target != 0) PostUiMessage(target, WM_PORT_EVENT, 0, lParam);
}

void CPortMonitor::PostMonitorEnded(int code) {
  if (m_stop.stop_requested()) code = PORT_END_STOPPED;
  PostPortEvent(MakePortEndedEvent(m_nPort, code));
}

bool CPortMonitor::OpenPort() {
  for (;;) {
    // m_nPort counts from 0 and the port numbers from 1, so m_nPort 2 opens COM3.
    const int error = m_hPort->Open(m_nPort + 1, SerialAccess::Read);
    if (error == 0) return true;
    PromptRequest box;
    box.text = "Cannot open COM" + std::to_string(m_nPort + 1) + " (error " +
               std::to_string(error) + "). Retry or Cancel?";
    box.caption = kDefaultCaption;
    box.icon = PromptIcon::Error;
    box.buttons = PromptButtons::RetryCancel;
    // Any answer but Retry, including the Cancel a stop request gives, ends the loop with false.
    if (ShowPromptUnlessStopped(box, m_stop) != IDRETRY) return false;
  }
}

void CPortMonitor::ClosePort() {
  if (m_hPort && m_hPort->IsOpen()) m_hPort->Close();
}

void CPortMonitor::ShowAbandoned() {
  PromptRequest box;
  box.text = "Abandoning COM" + std::to_string(m_nPort + 1) + " after irrecoverable read error.";
  box.icon = PromptIcon::Error;
  ShowPromptUnlessStopped(box, m_stop);
}
