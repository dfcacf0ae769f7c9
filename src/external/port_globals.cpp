// The port log and the monitors are defined here together, in this order, so that at exit
// the monitors are stopped and their threads gone before the log they write to is destroyed.

#include "external/port_diagnostics.h"
#include "external/port_monitor_threads.h"

CPortDiagnostics g_portDiagnostics;
CPortMonitorThreads g_portMonitors;
