// The composition dialogs on a real display, opened by the document's Edit commands: typing
// goes through the display server into the edits, and the composition the dialog adds rings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "../../gui_test_main.h"
#include "../../ringing/doc_fixture.h"
#include "methods/lead_changer.h"
#include "methods/ui/add_edit_cc_comp_dialog.h"
#include "methods/ui/add_edit_comp_dialog.h"
#include "methods/ui/wx_method_edit_dialogs.h"
#include "resources/command_ids.h"

namespace {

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

// Gives the dialog the display's keyboard focus (no window manager does it) and the edit the
// dialog's own.
void FocusEdit(wxDialog& dlg, wxTextCtrl* edit) {
  std::string title;
  for (char c : dlg.GetTitle().ToStdString()) {
    if (std::string("()[].*+?^$|\\").find(c) != std::string::npos) title += '\\';
    title += c;
  }
  const std::string command =
      "timeout 5 xdotool search --sync --name '^" + title + "$' windowfocus --sync 2>/dev/null";
  [[maybe_unused]] const int rc = std::system(command.c_str());
  edit->SetFocus();
}

void Press(wxDialog& dlg, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(&dlg);
  dlg.GetEventHandler()->ProcessEvent(click);
}

class CompDialogsTest : public DocTest {
 protected:
  CompDialogsTest() {
    SetMethodEditDialogs(&dialogs);
    for (CMethod& m : coll().m_Methods) WorkOutLeadHeads(m);
  }
  ~CompDialogsTest() override { SetMethodEditDialogs(nullptr); }
  WxMethodEditDialogs dialogs;
};

TEST_F(CompDialogsTest, AddedThroughTheDialogTheCompositionRings) {
  wxString shown;
  ModalScript<CAddEditCompDialog> script({
      {[](auto&) { return true; }, [](CAddEditCompDialog& d) { FocusEdit(d, d.TextEdit()); }},
      {[](CAddEditCompDialog& d) { return wxWindow::FindFocus() == d.TextEdit(); },
       [](CAddEditCompDialog&) { wxUIActionSimulator().Text("2(bp)"); }},
      {[](CAddEditCompDialog& d) { return d.TextEdit()->GetValue() == "2(bp)"; },
       [](CAddEditCompDialog& d) {
         // Plain Bob Minor at the start, by a double click in the list.
         d.TextEdit()->SetSelection(0, 0);
         d.MethodList()->SetStringSelection("Plain Bob Minor");
         wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, d.MethodList()->GetId());
         dclick.SetEventObject(d.MethodList());
         dclick.SetInt(d.MethodList()->GetSelection());
         d.MethodList()->GetEventHandler()->ProcessEvent(dclick);
       }},
      {[](CAddEditCompDialog& d) { return d.TextEdit()->GetValue() == "PBM2(bp)"; },
       [&](CAddEditCompDialog& d) {
         shown = d.TextEdit()->GetValue();
         Press(d, wxID_OK);
       }},
  });
  doc->OnCommand(ID_EDIT_ADD_METHOD_COMPOSITION);
  ASSERT_FALSE(script.timedOut);
  EXPECT_EQ(shown, "PBM2(bp)");
  ASSERT_EQ(coll().m_Comps.size(), 1u);
  const CComp& comp = coll().m_Comps[0];
  EXPECT_EQ(comp.m_strName, "No Name");
  EXPECT_EQ(comp.m_strCompiled, Code(0) + "bpbp");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(view.Saw(HINT_COMPOSITION_ADDED));
  // Chosen, it rings: Plain Bob Minor, the first and third leads bobbed, on to rounds.
  Choose(comp.m_nCompID);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  ASSERT_GT(doc->m_nRows, 37);
  EXPECT_EQ(Line(0), " 123456 PBM");
  EXPECT_EQ(Line(12).substr(0, 2), "-1");
  EXPECT_EQ(Line(24).substr(0, 2), " 1");
  EXPECT_EQ(Line(36).substr(0, 2), "-1");
  EXPECT_EQ(RowOf(doc->m_nRows - 1), "123456");
}

TEST_F(CompDialogsTest, CopyPutsTheShownTextOnTheClipboardAndPasteKeepsTheMethod) {
  CComp comp;
  comp.m_strName = "Touch";
  comp.m_strText = Code(0) + "2(bp)";
  comp.m_nMethodIDs[0] = kPB;
  CAddEditCompDialog dlg(nullptr, coll(), &comp);
  dlg.Show();
  EXPECT_EQ(dlg.GetTitle(), "Edit Composition");
  EXPECT_EQ(dlg.TextEdit()->GetValue(), "PBM2(bp)");
  dlg.TextEdit()->SetSelection(0, 5);
  dlg.Copy();
  wxString clip;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) clip = data.GetText();
    wxTheClipboard->Close();
  }
  EXPECT_EQ(clip, "PBM2(");
  dlg.TextEdit()->SetSelection(8, 8);
  dlg.Paste();
  EXPECT_EQ(dlg.TextEdit()->GetValue(), "PBM2(bp)PBM2(");
  EXPECT_EQ(dlg.Model().UseCount(0), 2);
  dlg.Destroy();
}

TEST_F(CompDialogsTest, CallChangesTypedShowTheirRowsAndAreStored) {
  wxString rows, changes, title;
  ModalScript<CAddEditCCCompDialog> script({
      {[](auto&) { return true; },
       [](CAddEditCCCompDialog& d) { FocusEdit(d, d.CompositionEdit()); }},
      {[](CAddEditCCCompDialog& d) { return wxWindow::FindFocus() == d.CompositionEdit(); },
       [](CAddEditCCCompDialog&) { wxUIActionSimulator().Text("3"); }},
      {[](CAddEditCCCompDialog& d) { return d.CompositionEdit()->GetValue() == "3"; },
       [&](CAddEditCCCompDialog& d) {
         rows = d.RowsEdit()->GetValue();
         long from = 0, to = 0;
         d.RowsEdit()->GetSelection(&from, &to);
         changes = d.RowsEdit()->GetRange(from, to);
         title = d.GetTitle();
         // Clicking the highlighted row's second bell puts a change there: 1 called up.
         d.CompositionEdit()->SetSelection(1, 1);
         d.RowsEdit()->SetInsertionPoint(6 + 1);
         d.OnRowsCaretMoved();
       }},
      {[](CAddEditCCCompDialog& d) { return d.CompositionEdit()->GetValue() == "31"; },
       [](CAddEditCCCompDialog& d) { Press(d, wxID_OK); }},
  });
  doc->OnCommand(ID_EDIT_ADD_CALL_CHANGE_COMPOSITION);
  ASSERT_FALSE(script.timedOut);
  EXPECT_EQ(title, "Add Call Change Composition (Called Up)");
  EXPECT_EQ(rows, "12345\n12435");
  EXPECT_EQ(changes, "12435");
  ASSERT_EQ(coll().m_Comps.size(), 1u);
  EXPECT_EQ(coll().m_Comps[0].m_strText, (std::string{5, 2} + "31"));
  EXPECT_TRUE(coll().m_Comps[0].m_bCallChanges);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
