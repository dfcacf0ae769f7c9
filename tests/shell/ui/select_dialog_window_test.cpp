#include "shell/ui/select_dialog_window.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/uiaction.h>
#include <wx/utils.h>


namespace {

// Runs steps while the dialog is up: each after the events of the one before have been handled.
void WhileShown(std::vector<std::function<void()>> steps) {
  auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
  auto next = std::make_shared<std::function<void(std::size_t)>>();
  *next = [queue, next](std::size_t i) {
    if (i >= queue->size()) return;
    wxMilliSleep(100);
    wxYield();
    (*queue)[i]();
    wxTheApp->CallAfter([next, i] { (*next)(i + 1); });
  };
  wxTheApp->CallAfter([next] { (*next)(0); });
}

CSelectDialog SortedCAB(int preselect) {
  CSelectDialog model(1);
  for (const char* item : {"Cambridge", "Annable's London", "Bristol"}) model.AddItem(item);
  model.SetSelection(preselect);
  return model;
}

TEST(SelectDialogWindow, ShowsTheSortedListWithItsPreselection) {
  CSelectDialog model = SortedCAB(0);
  CSelectDialogWindow dlg(nullptr, model);
  EXPECT_EQ(dlg.GetTitle(), "Select one ...");
  EXPECT_EQ(dlg.GetList()->GetId(), IDC_SELECT_LIST);
  wxArrayString shown;
  int selected = -2;
  bool listHasFocus = false;
  WhileShown({[&] {
    shown = dlg.GetList()->GetStrings();
    selected = dlg.GetList()->GetSelection();
    listHasFocus = wxWindow::FindFocus() == dlg.GetList();
    dlg.EndModal(wxID_CANCEL);
  }});
  EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Annable's London");
  EXPECT_EQ(shown[2], "Cambridge");
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(listHasFocus);
  // Every control lies inside the dialog: nothing clipped.
  const wxRect client(wxPoint(0, 0), dlg.GetClientSize());
  for (wxWindow* child : dlg.GetChildren())
    EXPECT_TRUE(client.Contains(child->GetRect())) << child->GetLabel();
}

TEST(SelectDialogWindow, ChosenWithTheKeyboard) {
  CSelectDialog model = SortedCAB(0);  // "Cambridge", the last row
  CSelectDialogWindow dlg(nullptr, model);
  wxUIActionSimulator keys;
  WhileShown({[&] { dlg.GetList()->SetFocus(); }, [&] { keys.Char(WXK_UP); },
              [&] { keys.Char(WXK_RETURN); },
              // Should Enter not have closed it, fail rather than hang.
              [&] {
                if (dlg.IsModal()) dlg.EndModal(wxID_ABORT);
              }});
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_EQ(model.m_nSelection, 2);  // "Bristol", added third
}

TEST(SelectDialogWindow, EscapeCancelsAndOkAnswersTheRowSelected) {
  {
    CSelectDialog model = SortedCAB(1);
    CSelectDialogWindow dlg(nullptr, model);
    wxUIActionSimulator keys;
    WhileShown({[&] { dlg.GetList()->SetFocus(); }, [&] { keys.Char(WXK_ESCAPE); },
                [&] {
                  if (dlg.IsModal()) dlg.EndModal(wxID_ABORT);
                }});
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
  }
  {
    // Nothing preselected and nothing chosen: OK answers -1.
    CSelectDialog model = SortedCAB(-1);
    CSelectDialogWindow dlg(nullptr, model);
    WhileShown({[&] {
      wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
      dlg.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
    }});
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(model.m_nSelection, -1);
  }
  {
    // A double click chooses the row clicked.
    CSelectDialog model = SortedCAB(-1);
    CSelectDialogWindow dlg(nullptr, model);
    WhileShown({[&] {
      dlg.GetList()->SetSelection(0);
      wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, IDC_SELECT_LIST);
      dclick.SetInt(0);
      dclick.SetEventObject(dlg.GetList());
      dlg.GetList()->GetEventHandler()->ProcessEvent(dclick);
    }});
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(model.m_nSelection, 1);  // "Annable's London"
  }
}

}  // namespace
