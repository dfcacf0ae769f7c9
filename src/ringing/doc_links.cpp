/*
 * Holds the process-wide frame, bells view, external connections and select dialog that the
 * ringing document asks for. Each pointer starts on a null object. Each setter installs its
 * owner's object, or brings back the null one on nullptr, so each getter always returns a usable
 * reference. The null objects draw nothing, report no moving ringers and choose nothing.
 */
#include "ringing/doc_links.h"

namespace {

class NullDocFrame : public IDocFrame {
 public:
  void UpdateProgressTime() override {}
  void UpdateProgressChanges() override {}
  void SuspendPlaceNotation() override {}
  void RestorePlaceNotation() override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void FocusBellsView() override {}
  void ResetKeyStates(bool) override {}
  void ShowBlueLineFrame(int) override {}
};

class NullDocBellsView : public IDocBellsView {
 public:
  bool IsMovingRingers() override { return false; }
  void ToggleMBellDelay() override {}
};

class NullDocConnections : public IDocConnections {
 public:
  void ResetFilters() override {}
};

// Nobody to ask: nothing is chosen.
class NullSelectDialog : public ISelectDialog {
 public:
  // -1 is the same answer a Cancel gives.
  int Choose(const std::vector<std::string>&, int) override { return -1; }
};

NullDocFrame g_nullFrame;
NullDocBellsView g_nullBellsView;
NullSelectDialog g_nullSelectDialog;
NullDocConnections g_nullConnections;

IDocFrame* g_pDocFrame = &g_nullFrame;
IDocBellsView* g_pDocBellsView = &g_nullBellsView;
ISelectDialog* g_pSelectDialog = &g_nullSelectDialog;
IDocConnections* g_pDocConnections = &g_nullConnections;

}  // namespace

IDocFrame& GetDocFrame() { return *g_pDocFrame; }
// The pointer is stored as given; the caller keeps ownership and must replace it before the object
// goes.
void SetDocFrame(IDocFrame* frame) { g_pDocFrame = frame ? frame : &g_nullFrame; }
IDocBellsView& GetDocBellsView() { return *g_pDocBellsView; }
void SetDocBellsView(IDocBellsView* view) { g_pDocBellsView = view ? view : &g_nullBellsView; }
IDocConnections& GetDocConnections() { return *g_pDocConnections; }
void SetDocConnections(IDocConnections* connections) {
  g_pDocConnections = connections ? connections : &g_nullConnections;
}
ISelectDialog& GetSelectDialog() { return *g_pSelectDialog; }
void SetSelectDialog(ISelectDialog* dialog) {
  g_pSelectDialog = dialog ? dialog : &g_nullSelectDialog;
}
