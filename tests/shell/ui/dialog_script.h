#pragma once
// Drives a modal dialog from a timer: each step acts once its condition holds (key presses from
// the display server arrive in their own time). A dialog still open about five seconds later is
// ended with wxID_ABORT, so a key that went nowhere fails the test instead of hanging it.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

class DialogScript : public wxTimer {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  DialogScript(wxDialog& dlg, std::vector<Step> steps) : m_dlg(dlg), m_steps(std::move(steps)) {
    Start(20);
  }
  ~DialogScript() override { Stop(); }
  void Notify() override {
    if (!m_dlg.IsModal()) return;
    if (++m_ticks > 250) {
      m_dlg.EndModal(wxID_ABORT);
    } else if (m_next < m_steps.size() && m_steps[m_next].ready()) {
      m_steps[m_next++].act();
    }
  }

 private:
  wxDialog& m_dlg;
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  int m_ticks = 0;
};

// A step that is ready at once.
inline bool Always() { return true; }
