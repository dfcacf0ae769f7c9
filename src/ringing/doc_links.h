#pragma once
// What the ringing document asks of the windows around it: the main frame's progress and
// place-notation panes, its wait cursor, the keyboard focus, its held keys and the blue-line
// window; whether the bells view shows moving ropes or ringers and its key-start switch; the
// external connections (their filters, the port monitors' messages, new settings); and the
// "Select one ..." chooser (its sounds go through ringing_sound.h). Each is installed by its
// owner while it exists; until then (and in tests that do not care) a null one stands in,
// which shows nothing and chooses nothing.

#include <cstdint>
#include <string>
#include <vector>

class IDocFrame {
 public:
  virtual ~IDocFrame() = default;
  virtual void UpdateProgressTime() = 0;
  virtual void UpdateProgressChanges() = 0;
  // While a touch is generated the place-notation pane shows nothing.
  virtual void SuspendPlaceNotation() = 0;
  virtual void RestorePlaceNotation() = 0;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  // After a ringing command the keys ring bells again: the focus goes to the bells view.
  virtual void FocusBellsView() = 0;
  // Marks the four keyboard bells held down (true) or all up (false).
  virtual void ResetKeyStates(bool held) = 0;
  // Opens the full-window blue line of that method (-1: the whole composition).
  virtual void ShowBlueLineFrame(int methodID) = 0;
};

class IDocBellsView {
 public:
  virtual ~IDocBellsView() = default;
  // A rope or moving-ringer picture set is shown (these draw at most 16 bells).
  virtual bool IsMovingRingers() = 0;
  // Switches Key Starts Bell Movement and tells the document the new key-start delays.
  virtual void ToggleMBellDelay() = 0;
};

class IDocConnections {
 public:
  virtual ~IDocConnections() = default;
  // Forgets what the sensor filters have learnt, so they start afresh.
  virtual void ResetFilters() = 0;
  // A WM_PORT_EVENT the bells view received from a port monitor.
  virtual void OnPortMessage(uintptr_t /*wParam*/, intptr_t /*lParam*/) {}
  // The bells view is going: the port monitors stop.
  virtual void OnBellsViewClosing() {}
  // View/Port Monitor: opens the port monitor window over a bells view of this size, or
  // closes it; it is offered while a port is in use.
  virtual void ToggleDiagnostics(int /*parentWidth*/, int /*parentHeight*/) {}
  virtual bool AnyPortUsed() const { return false; }
  // The sensor and switch settings changed (a dialog, or an option file opened): the ports
  // follow them, data ports restarted too when restartData (their sensor delays changed).
  virtual void ApplyConfiguration(bool /*restartData*/) {}
  // A monitor of the program holds COM<nPort+1>.
  virtual bool IsPortRunning(int /*nPort*/) const { return false; }
};

class ISelectDialog {
 public:
  virtual ~ISelectDialog() = default;
  // Lists the items (sorted for the eye, answered in the caller's numbering) with the one at
  // preselect chosen (-1 none). The index picked; -1 on Cancel or when no row was chosen.
  virtual int Choose(const std::vector<std::string>& items, int preselect) = 0;
};

IDocFrame& GetDocFrame();
void SetDocFrame(IDocFrame* frame);  // nullptr restores the null one
IDocBellsView& GetDocBellsView();
void SetDocBellsView(IDocBellsView* view);
IDocConnections& GetDocConnections();
void SetDocConnections(IDocConnections* connections);
ISelectDialog& GetSelectDialog();
void SetSelectDialog(ISelectDialog* dialog);
