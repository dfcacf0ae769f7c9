#pragma once
// The port monitor window: the port diagnostics log in a small captioned window over the bells
// view, which the user can drag and size. It floats on the main window and never takes the
// keyboard from it as lines arrive. It has no close box: View/Port Monitor closes it.

#include <memory>

#include <wx/weakref.h>
#include <wx/window.h>

#include "external/port_diagnostics.h"

class CPortMonitorWindows : public IPortMonitorWindowMaker {
 public:
  // Windows open over this one (the bells view's window), which gets the focus back.
  void SetBellsWindow(wxWindow* bells) { m_pBells = bells; }

  std::unique_ptr<IPortMonitorWindow> Make(const PortMonitorWindowSpec& spec) override;
  void FocusBellsView() override;

 private:
  wxWeakRef<wxWindow> m_pBells;
};
