/*
 * Runs port discovery for the dialogs. It first records which ports the document's monitors are
 * running, so discovery can be told which ports are in use, then either discovers directly or
 * probes on a worker thread behind a progress box.
 */
#include "external/ui/port_discovery_progress.h"

#include <wx/progdlg.h>
#include <wx/utils.h>

#include <array>
#include <atomic>
#include <thread>

#include "platform/serial_port.h"
#include "ringing/doc_links.h"

PortDiscovery RunPortDiscovery(wxWindow* parent, bool probe) {
  // Which ports the monitors hold is asked here, on the thread that owns them.
  std::array<bool, kSerialPortCount + 1> monitored{};
  for (int com = 1; com <= kSerialPortCount; ++com)
    monitored[static_cast<std::size_t>(com)] = GetDocConnections().IsPortRunning(com - 1);
  // The lambda captures a copy of the table, so the worker thread never calls into the monitors
  // itself.
  auto isRunning = [monitored](int com) { return monitored[static_cast<std::size_t>(com)]; };
  if (!probe) return DiscoverPorts(isRunning, false);

  PortDiscovery found;
  std::atomic<bool> done{false};
  std::stop_source cancel;
  wxProgressDialog progress(kPortDiscoveryCaption, "Looking for bell interfaces on COM1 to COM8...",
                            100, parent, wxPD_APP_MODAL | wxPD_CAN_ABORT);
  {
    // The inner block makes the jthread join before found is returned. The loop ends once the
    // worker sets done.
    std::jthread worker([&] {
      found = DiscoverPorts(isRunning, true, cancel.get_token());
      done = true;
    });
    while (!done) {
      // Pulse returns false after Cancel is pressed, which asks the worker to stop through the
      // token. The loop still waits for the worker to set done.
      if (!progress.Pulse()) cancel.request_stop();
      wxMilliSleep(30);
    }
  }
  return found;
}
