#pragma once
// Driving a modal dialog from inside its modal loop, as the user would.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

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

// Runs steps on the modal dialog of type D once it is up, each when its condition holds; a
// dialog still open after about five seconds is cancelled so that the test fails, not hangs.
template <typename D>
class ModalScript : public wxTimer {
 public:
  struct Step {
    std::function<bool(D&)> ready;
    std::function<void(D&)> act;
  };
  explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps)) { Start(20); }
  ~ModalScript() override { Stop(); }
  void Notify() override {
    D* dlg = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if ((dlg = dynamic_cast<D*>(w)) && dlg->IsModal()) break;
    if (!dlg || !dlg->IsModal()) return;
    if (++m_ticks > 250) {
      dlg->EndModal(wxID_CANCEL);
      timedOut = true;
    } else if (m_next < m_steps.size() && m_steps[m_next].ready(*dlg)) {
      m_steps[m_next++].act(*dlg);
    }
  }
  bool timedOut = false;

 private:
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  int m_ticks = 0;
};

// Gives the dialog the display's keyboard focus (no window manager does it) and the control
// the dialog's own.
inline void GiveFocus(wxDialog& dlg, wxWindow* control) {
  std::string title;
  for (char c : dlg.GetTitle().ToStdString()) {
    if (std::string("()[].*+?^$|\\").find(c) != std::string::npos) title += '\\';
    title += c;
  }
  const std::string command =
      "timeout 5 xdotool search --sync --name '^" + title + "$' windowfocus --sync 2>/dev/null";
  [[maybe_unused]] const int rc = std::system(command.c_str());
  control->SetFocus();
}
