/*
 * Checks the selection dialog against its model: the model is given its items in one order, the
 * window shows them sorted and writes the chosen row back to the model's m_nSelection as that
 * item's index in the order it was added. Each test builds the model with SortedCAB, runs the
 * window with ShowModal and hands DialogScript steps that act on it while it runs, each step's
 * first lambda being the condition for its second. Keys go through wxUIActionSimulator, which
 * needs the display's focus; button and list events are sent straight to their handlers.
 */
#include "shell/ui/select_dialog_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/uiaction.h>
#include <wx/timer.h>

#include "dialog_script.h"

namespace {

// Gives the dialog the display's keyboard focus (with no window manager nobody else does),
// then the list the dialog's own focus.
void FocusList(CSelectDialogWindow& dlg) {
  // Waits for a window named exactly "Select one ...", the dots escaped for the pattern, and then
  // for it to have the focus; the result is ignored because the next step's condition checks the
  // focus itself.
  [[maybe_unused]] const int rc = std::system(
      "xdotool search --sync --name '^Select one \\.\\.\\.$' windowfocus --sync");
  dlg.GetList()->SetFocus();
}

// Added as Cambridge 0, Annable's London 1, Bristol 2, and shown sorted as Annable's London,
// Bristol, Cambridge, so a preselection of 0 is the third row shown.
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
  // Nothing here focuses the list, so this condition holds only if the dialog does so itself on
  // showing.
  DialogScript script(dlg, {{[&] { return wxWindow::FindFocus() == dlg.GetList(); },
                             [&] {
                               shown = dlg.GetList()->GetStrings();
                               selected = dlg.GetList()->GetSelection();
                               listHasFocus = true;
                               dlg.EndModal(wxID_CANCEL);
                             }}});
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
  // Return waits until Up has moved the selection from row 2 to row 1, so the answer is the row
  // after the move and not the preselection.
  DialogScript script(dlg, {{Always, [&] { FocusList(dlg); }},
                            {[&] { return wxWindow::FindFocus() == dlg.GetList(); },
                             [&] { keys.Char(WXK_UP); }},
                            {[&] { return dlg.GetList()->GetSelection() == 1; },
                             [&] { keys.Char(WXK_RETURN); }}});
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_EQ(model.m_nSelection, 2);  // "Bristol", added third
}

TEST(SelectDialogWindow, EscapeCancelsAndOkAnswersTheRowSelected) {
  {
    CSelectDialog model = SortedCAB(1);
    CSelectDialogWindow dlg(nullptr, model);
    wxUIActionSimulator keys;
    DialogScript script(dlg, {{Always, [&] { FocusList(dlg); }},
                              {[&] { return wxWindow::FindFocus() == dlg.GetList(); },
                               [&] { keys.Char(WXK_ESCAPE); }}});
    // Escape ends the dialog with wxID_CANCEL; the model's selection is not looked at.
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
  }
  {
    // Nothing preselected and nothing chosen: OK answers -1.
    CSelectDialog model = SortedCAB(-1);
    CSelectDialogWindow dlg(nullptr, model);
    DialogScript script(dlg, {{Always, [&] {
                                 wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                                 // Sent straight to the OK button, so no focus is needed.
                                 dlg.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
                               }}});
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(model.m_nSelection, -1);
  }
  {
    // A double click chooses the row clicked.
    CSelectDialog model = SortedCAB(-1);
    CSelectDialogWindow dlg(nullptr, model);
    DialogScript script(dlg, {{Always, [&] {
      dlg.GetList()->SetSelection(0);
      // Both the list's selection and the event's int name row 0, so the handler gets the same row
      // whichever it reads.
      wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, IDC_SELECT_LIST);
      dclick.SetInt(0);
      dclick.SetEventObject(dlg.GetList());
      dlg.GetList()->GetEventHandler()->ProcessEvent(dclick);
    }}});
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(model.m_nSelection, 1);  // "Annable's London"
  }
}

}  // namespace
