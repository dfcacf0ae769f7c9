/*
 * Puts a CTextScrollWindow over a 300 by 200 frame, attaches a CTextScrollView reading 50 lines,
 * and checks that the scroll bar, the keys, the wheel and a thumb drag each move the view's
 * current line.
 */
#include "shell/ui/text_scroll_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

TEST(TextScrollWindow, BarKeysAndWheelReachTheView) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "lines", wxDefaultPosition, wxSize(300, 200));
  auto* window = new CTextScrollWindow(frame);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(window, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  frame->Layout();
  // Lets the frame be shown and laid out first, since lines per page comes from the window's
  // client height.
  wxYield();
  std::vector<std::string> lines;
  for (int i = 0; i < 50; ++i) lines.push_back("row " + std::to_string(i));
  int count = 50;
  CTextScrollView view(*window);
  view.SetLineSource(&lines, &count);
  window->SetView(&view);
  view.OnInitialUpdate();
  // Lines are 15 pixels high.
  EXPECT_EQ(view.GetLinesPerPage(), window->GetClientSize().GetHeight() / 15);
  // The bar has the 0..1000 scale.
  EXPECT_EQ(window->GetScrollRange(wxVERTICAL), 1001);
  view.SetCurrentLine(49, true);
  EXPECT_EQ(window->GetScrollPos(wxVERTICAL), 1000);

  wxKeyEvent up(wxEVT_KEY_DOWN);
  up.m_keyCode = WXK_UP;
  window->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(view.GetCurrentLine(), 48);
  wxKeyEvent home(wxEVT_KEY_DOWN);
  home.m_keyCode = WXK_HOME;
  window->GetEventHandler()->ProcessEvent(home);
  // Home leaves the current line at the foot of the first page, and one wheel notch down moves it
  // by a line.
  EXPECT_EQ(view.GetCurrentLine(), view.GetLinesPerPage() - 1);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  window->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(view.GetCurrentLine(), view.GetLinesPerPage());
  wxScrollWinEvent thumb(wxEVT_SCROLLWIN_THUMBRELEASE, 500, wxVERTICAL);
  window->GetEventHandler()->ProcessEvent(thumb);
  EXPECT_EQ(view.GetCurrentLine(), 25);
  window->Update();  // paints through the view without trouble
  // Detaches the view, a local, before the frame and window go.
  window->SetView(nullptr);
  frame->Destroy();
  wxYield();
}
