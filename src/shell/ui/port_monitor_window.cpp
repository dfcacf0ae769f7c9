#include "shell/ui/port_monitor_window.h"

#include <wx/minifram.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "platform/ui/wx_user_prompts.h"
#include "shell/ui/text_scroll_wnd_window.h"

namespace {

class PortMonitorWindow : public IPortMonitorWindow {
 public:
  PortMonitorWindow(wxWindow* bells, const PortMonitorWindowSpec& spec) {
    wxWindow* top = wxGetTopLevelParent(bells);
    const wxPoint at = bells->ClientToScreen(wxPoint(spec.left, spec.top));
    // A caption to drag it by and a border to size it, but no close box.
    m_pFrame = new wxMiniFrame(top, spec.childId, FromCp1252(spec.title), at,
                               wxSize(spec.right - spec.left, spec.bottom - spec.top),
                               wxCAPTION | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
                                   wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW);
    m_pFrame->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
      if (event.CanVeto()) event.Veto();  // only the menu closes it
      else event.Skip();
    });
    m_pText = new CTextScrollWndWindow(m_pFrame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pText, 1, wxEXPAND);
    m_pFrame->SetSizer(sizer);
    // The standard fixed-pitch font at a size that fits the lines' pitch.
    m_font.nPointSize = spec.fontHeight * 9 / 16;
    CTextScrollWnd& logic = m_pText->Logic();
    logic.SetLineFont(&m_font, spec.lineHeight);
    logic.SetLineSource(spec.lines, &m_nCount);
    logic.Reset();
    m_pFrame->ShowWithoutActivating();
  }
  ~PortMonitorWindow() override {
    if (m_pFrame) m_pFrame->Destroy();
  }

  void OnLinesAdded(int count) override {
    if (!m_pFrame || !m_pText) return;
    m_nCount += count;
    m_pText->Logic().OnLinesAdded(count);
  }

 private:
  wxWeakRef<wxMiniFrame> m_pFrame;
  wxWeakRef<CTextScrollWndWindow> m_pText;
  LineFont m_font;
  int m_nCount = 0;  // the lines this window has been told of
};

}  // namespace

std::unique_ptr<IPortMonitorWindow> CPortMonitorWindows::Make(const PortMonitorWindowSpec& spec) {
  if (!m_pBells) return nullptr;
  return std::make_unique<PortMonitorWindow>(m_pBells, spec);
}

void CPortMonitorWindows::FocusBellsView() {
  if (!m_pBells || m_pBells->IsBeingDeleted()) return;
  wxWindow* top = wxGetTopLevelParent(m_pBells);
  if (top && top->IsBeingDeleted()) return;
  m_pBells->SetFocus();
}
