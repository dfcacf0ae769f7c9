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

#include "../../gui_modal_dialog.h"
#include "../../gui_test_main.h"
#include "../../ringing/doc_fixture.h"
#include "methods/lead_changer.h"
#include "methods/ui/add_edit_cc_comp_dialog.h"
#include "methods/ui/add_edit_comp_dialog.h"
#include "methods/ui/method_dialog.h"
#include "methods/ui/wx_method_edit_dialogs.h"
#include "resources/command_ids.h"

namespace {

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
      {[](auto&) { return true; }, [](CAddEditCompDialog& d) { GiveFocus(d, d.TextEdit()); }},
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
       [](CAddEditCCCompDialog& d) { GiveFocus(d, d.CompositionEdit()); }},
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


// The middle button pastes the desktop's selection straight into an edit; in the composition
// it would come as plain letters where a method stood, so the dialog refuses it.
TEST_F(CompDialogsTest, AMiddleClickPastesNoLettersInPlaceOfAMethod) {
  CComp comp;
  comp.m_strName = "Touch";
  comp.m_strText = Code(0) + "2(" + Code(1) + "pb)";
  comp.m_nMethodIDs[0] = kPB;
  comp.m_nMethodIDs[1] = kLB;
  for (const bool editing : {true, false}) {
    SCOPED_TRACE(editing ? "editing" : "adding");
    CAddEditCompDialog dlg(nullptr, coll(), editing ? &comp : nullptr);
    if (!editing) {
      dlg.TextEdit()->SetValue("2(pb)");
      dlg.TextEdit()->SetSelection(0, 0);
      dlg.MethodList()->SetStringSelection("Plain Bob Minor");
      dlg.InsertSelectedMethod();
    }
    const std::string raw = dlg.Model().m_comp.m_strText;
    const wxString shown = dlg.TextEdit()->GetValue();
    wxString shownAfter;
    std::string rawAfter;
    int waited = 0;
    ModalScript<CAddEditCompDialog> script({
        {[](auto&) { return true; }, [](CAddEditCompDialog& d) { GiveFocus(d, d.TextEdit()); }},
        {[](CAddEditCompDialog& d) { return wxWindow::FindFocus() == d.TextEdit(); },
         [](CAddEditCompDialog& d) {
           // The shown method and "2(" selected (the desktop's selection), then a middle
           // click after the end of the text.
           d.TextEdit()->SetSelection(0, 5);
           const long end = d.TextEdit()->GetLastPosition();
           const wxPoint at = d.TextEdit()->PositionToCoords(end) + wxPoint(4, 6);
           wxUIActionSimulator sim;
           sim.MouseMove(d.TextEdit()->ClientToScreen(at));
           sim.MouseClick(wxMOUSE_BTN_MIDDLE);
         }},
        {[&](CAddEditCompDialog&) { return ++waited > 15; },
         [&](CAddEditCompDialog& d) {
           shownAfter = d.TextEdit()->GetValue();
           rawAfter = d.Model().m_comp.m_strText;
           d.EndModal(wxID_CANCEL);
         }},
    });
    dlg.ShowModal();
    ASSERT_FALSE(script.timedOut);
    EXPECT_EQ(rawAfter, raw);
    EXPECT_EQ(shownAfter, shown);
  }
}

// Row r - 5 of the rows is the top line of their edit while row r is highlighted, as far as the
// rows reach: typing on keeps the newest row in view, and the caret moved back brings its row
// down to the sixth line.
// The voice file is a file's name: shown as the file system spells it, and kept in its bytes.
TEST_F(CompDialogsTest, TheMethodsVoiceFileIsSpeltAsTheFileSystemDoes) {
  const std::string voice = "MethodNames\\\xd0\xa7\xd0\xb0\xd1\x81\xd0\xbe\xd0\xb2\xd0\xbd\xd1\x8f.wav";
  coll().m_Methods[0].m_strVoiceFile = voice;
  const int id = coll().m_Methods[0].m_nMethodID;
  CEditMethodDialog dlg(nullptr, coll(), 0);
  wxString shown;
  const int result = RunModal(dlg, [&] {
    shown = dlg.Form().m_pVoiceFile->GetValue();
    PressButton(dlg, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(shown, wxString::FromUTF8("MethodNames\\\u0427\u0430\u0441\u043e\u0432\u043d\u044f.wav"));
  ASSERT_NE(coll().GetMethod(id), nullptr);
  EXPECT_EQ(coll().GetMethod(id)->m_strVoiceFile, voice);
}

TEST_F(CompDialogsTest, TheHighlightedRowHasFiveRowsAboveItInView) {
  CAddEditCCCompDialog dlg(nullptr, coll(), nullptr, kCalledByPlace);
  const std::string changes = "123412341234123412341234123412";  // 30 changes on 5 bells
  const long lineLength = 6;                                       // five bells and a line end
  struct View {
    int top = -1;
    bool fiveAboveShown = false;
  };
  // The first row wholly in view, and whether rows r - 5 to r all are.
  const auto viewOf = [&](int r) {
    wxTextCtrl* rows = dlg.RowsEdit();
    const int pitch = rows->PositionToCoords(lineLength).y - rows->PositionToCoords(0).y;
    const int height = rows->GetClientSize().GetHeight();
    const auto inView = [&](int row) {
      const int y = rows->PositionToCoords(row * lineLength).y;
      return y >= 0 && y + pitch <= height;
    };
    View view;
    for (int row = 0; row <= 30 && view.top < 0; ++row)
      if (inView(row)) view.top = row;
    view.fiveAboveShown = inView(r - 5) && inView(r);
    return view;
  };
  View typed, home, moved;
  int waited = 0;
  ModalScript<CAddEditCCCompDialog> script({
      {[](auto&) { return true; },
       [](CAddEditCCCompDialog& d) { GiveFocus(d, d.CompositionEdit()); }},
      {[](CAddEditCCCompDialog& d) { return wxWindow::FindFocus() == d.CompositionEdit(); },
       [&](CAddEditCCCompDialog&) { wxUIActionSimulator().Text(changes.c_str()); }},
      {[&](CAddEditCCCompDialog& d) {
         return d.CompositionEdit()->GetValue() == changes && ++waited > 15;
       },
       [&](CAddEditCCCompDialog&) {
         typed = viewOf(30);
         waited = 0;
         wxUIActionSimulator().Char(WXK_HOME);
       }},
      // From the top of the rows, the view follows the caret down.
      {[&](CAddEditCCCompDialog& d) {
         return d.CompositionEdit()->GetInsertionPoint() == 0 && ++waited > 15;
       },
       [&](CAddEditCCCompDialog&) {
         home = viewOf(5);
         waited = 0;
         wxUIActionSimulator sim;
         for (int i = 0; i < 20; ++i) sim.Char(WXK_RIGHT);
       }},
      {[&](CAddEditCCCompDialog& d) {
         return d.CompositionEdit()->GetInsertionPoint() == 20 && ++waited > 15;
       },
       [&](CAddEditCCCompDialog& d) {
         moved = viewOf(20);
         d.EndModal(wxID_CANCEL);
       }},
  });
  dlg.ShowModal();
  ASSERT_FALSE(script.timedOut);
  EXPECT_TRUE(typed.fiveAboveShown);
  EXPECT_EQ(home.top, 0);
  EXPECT_EQ(moved.top, 15);
  EXPECT_TRUE(moved.fiveAboveShown);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
