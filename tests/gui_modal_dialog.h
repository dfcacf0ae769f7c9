#pragma once
// Driving a modal dialog from inside its modal loop, as the user would.

#include <gtest/gtest.h>

#include <functional>

#include <wx/dialog.h>

// Shows the dialog modally; `act` runs inside its modal loop. A dialog still open after that is
// ended with wxID_ABORT so that a refused OK cannot hang the test. The code it ended with.
inline int RunModal(wxDialog& dlg, std::function<void()> act) {
  dlg.CallAfter([&dlg, act] {
    act();
    if (dlg.IsModal()) dlg.CallAfter([&dlg] {
      if (dlg.IsModal()) dlg.EndModal(wxID_ABORT);
    });
  });
  return dlg.ShowModal();
}

// A click on the dialog's button of that id.
inline void PressButton(wxDialog& dlg, int id) {
  wxWindow* button = dlg.FindWindow(id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}
