#pragma once
// A top-level window that comes back where the user left it, and opens the help. At its first
// showing it takes its placement from the profile ("Window size"), brought onto a display that
// is attached now; when it is destroyed it writes the placement back. Help opens the topic's
// page in the help viewer, else the main page there, else in the desktop's browser.

#include <memory>
#include <string>

#include <wx/frame.h>

#include "shell/help_topics.h"
#include "shell/window_placement.h"

class wxHtmlHelpController;

class CPersistentFrame : public wxFrame {
 public:
  CPersistentFrame();
  ~CPersistentFrame() override;

  // Shows the window the first time in the stored placement.
  bool Show(bool show = true) override;

  // Sets the help topic of what is on show (a dialog sets its own while open); returns the
  // one it replaces.
  virtual int SetHelpId(int helpId);
  int GetHelpId() const { return m_nHelpId; }
  // Opens the help on a topic by the fallback order.
  virtual void HtmlHelp(int topic);
  // Opens the help's main page in the desktop's browser; true when the browser started.
  virtual bool ShowHelp();
  // Closes the help viewer's window, which must not keep the program running.
  void CloseHelp();

  // The placement as it stands now, as the profile keeps it.
  WindowPlacement CurrentPlacement() const;

 protected:
  // Writes the placement; the frame's destruction calls it once.
  void SavePlacement();

  bool m_bFirstTime = true;

 private:
  class Viewer;
  wxHtmlHelpController* Help();
  // F1 in a dialog opens its help topic.
  void OnDialogKey(wxKeyEvent& event);

  int m_nHelpId = 0;
  bool m_bPlacementSaved = false;
  PlacementRect m_rcNormal;  // the last normal rectangle, for a maximised or minimised window
  std::unique_ptr<wxHtmlHelpController> m_pHelp;
  bool m_bHelpBookAdded = false;
};
