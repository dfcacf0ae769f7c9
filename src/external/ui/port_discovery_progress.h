#pragma once
// Discover Ports as the dialogs run it. Probing the free ports for an interface takes up to
// half a second a port, so it runs on a worker thread behind a "Port Discovery" progress box
// whose Cancel stops it at once; a discovery without probes only opens and closes ports and
// runs where it is called.

#include <wx/window.h>

#include "external/port_discovery.h"

PortDiscovery RunPortDiscovery(wxWindow* parent, bool probe);
