// The Striking Controls dialog on screen: moving a control changes the bells view's record at
// once, the other controls follow, and Close or the close box ends only the window. A
// screenshot of it is kept beside the test program, as artefacts/striking-controls.png.

#include "ringing/ui/striking_dialog_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "ringing/bells_view.h"

namespace {

void Send(wxWindow* control, wxEventType type, int value) {
  if (auto* slider = dynamic_cast<wxSlider*>(control)) slider->SetValue(value);
  if (auto* check = dynamic_cast<wxCheckBox*>(control)) check->SetValue(value != 0);
  if (auto* choice = dynamic_cast<wxChoice*>(control)) choice->SetSelection(value);
  if (type == wxEVT_SPIN) {
    auto* spin = static_cast<wxSpinButton*>(control);
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPIN, spin->GetId());
    event.SetEventObject(spin);
    event.SetPosition(value);
    spin->GetEventHandler()->ProcessEvent(event);
    return;
  }
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetInt(value);
  control->GetEventHandler()->ProcessEvent(event);
}

void Pump() {
  for (int i = 0; i < 20; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

TEST(StrikingDialogWindow, ControlsEditTheViewsRecordsAtOnce) {
  CBellsView view;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Vesk");
  frame->Show();
  int closed = 0;
  CStrikingDialogHost windows(frame, view, [&] { ++closed; });
  windows.Open(2);
  ASSERT_TRUE(windows.IsOpen());
  CStrikingDialogWindow* dlg = windows.Window();
  EXPECT_EQ(dlg->GetTitle(), "Striking Controls");
  EXPECT_EQ(dlg->BellList()->GetSelection(), 2);

  // Link All HB is on for both sets from the start: one slider moves both strokes.
  Send(dlg->HandSlider(), wxEVT_SLIDER, -4);
  EXPECT_EQ(view.m_StrikingSetA[2].nHandOffset, -20);
  EXPECT_EQ(view.m_StrikingSetA[2].nBackOffset, -20);
  EXPECT_EQ(dlg->BackSlider()->GetValue(), -4);
  Send(dlg->HandUpDown(), wxEVT_SPIN, 3);
  EXPECT_EQ(view.m_StrikingSetA[2].nHandUnsteady, 30);
  EXPECT_EQ(dlg->HandUnsteadyText()->GetValue(), "30%");
  Send(dlg->Link(), wxEVT_CHECKBOX, 0);
  EXPECT_FALSE(view.m_bLinkHBA);
  Send(dlg->BackSlider(), wxEVT_SLIDER, 6);
  EXPECT_EQ(view.m_StrikingSetA[2].nBackOffset, 30);
  EXPECT_EQ(view.m_StrikingSetA[2].nHandOffset, -20);

  Send(dlg->AllOff(), wxEVT_CHECKBOX, 1);
  Send(dlg->AllOn(), wxEVT_CHECKBOX, 1);
  EXPECT_TRUE(view.m_bAllOnA);
  EXPECT_FALSE(view.m_bAllOffA);
  EXPECT_FALSE(dlg->AllOff()->GetValue());

  // Set B has its own records and flags; set A's come back with it.
  Send(dlg->SetList(), wxEVT_CHOICE, 1);
  EXPECT_FALSE(view.m_bUseSetA);
  EXPECT_EQ(dlg->HandSlider()->GetValue(), 0);
  EXPECT_FALSE(dlg->AllOn()->GetValue());
  EXPECT_TRUE(dlg->Link()->GetValue());
  Send(dlg->SetList(), wxEVT_CHOICE, 0);
  EXPECT_EQ(dlg->HandSlider()->GetValue(), -4);
  EXPECT_TRUE(dlg->AllOn()->GetValue());

  // A right click on another bell shows it in the open window.
  windows.ShowBell(6);
  EXPECT_EQ(windows.Window(), dlg);
  EXPECT_EQ(dlg->BellList()->GetSelection(), 6);
  EXPECT_EQ(dlg->HandSlider()->GetValue(), 0);

  // Nothing is clipped: the dialog is at least as big as its sizer asks for.
  dlg->Raise();
  Pump();
  const wxSize best = dlg->GetSizer()->GetMinSize();
  EXPECT_GE(dlg->GetClientSize().x, best.x);
  EXPECT_GE(dlg->GetClientSize().y, best.y);
  const std::filesystem::path out =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "artefacts";
  std::filesystem::create_directories(out);
  {
    wxScreenDC screen;
    const wxRect r = dlg->GetScreenRect();
    wxBitmap shot(r.width, r.height);
    wxMemoryDC mem(shot);
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    mem.SelectObject(wxNullBitmap);
    shot.SaveFile((out / "striking-controls.png").string(), wxBITMAP_TYPE_PNG);
  }

  // Close ends the window; the records stay as they were set.
  wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
  dlg->GetEventHandler()->ProcessEvent(close);
  Pump();
  EXPECT_FALSE(windows.IsOpen());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(view.m_StrikingSetA[2].nBackOffset, 30);
  // It opens again where it was left, on the bell clicked.
  windows.Open(2);
  ASSERT_TRUE(windows.IsOpen());
  EXPECT_EQ(windows.Window()->HandSlider()->GetValue(), -4);
  windows.Window()->Close();
  Pump();
  EXPECT_FALSE(windows.IsOpen());
  EXPECT_EQ(closed, 2);
  frame->Destroy();
  Pump();
}

}  // namespace
