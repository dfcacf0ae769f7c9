// The method library's windows on a real display: the browser of a library's methods, chosen
// from with clicks and keys through the display server, and the Add Method dialog's question
// about a library method not yet added, asked by its buttons.

#include "shell/ui/ms_library_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/uiaction.h>

#include "../../gui_modal_dialog.h"
#include "../../platform/test_temp_dir.h"
#include "methods/meth_comp.h"
#include "methods/ui/method_dialog.h"
#include "platform/ui/wx_ui_poster.h"
#include "platform/user_prompts.h"
#include "shell/ui/select_dialog_window.h"
#include "shell/ui/text_scroll_wnd_window.h"

namespace {

std::vector<std::string> LibraryLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("Method" + std::to_string(i) + " b &x16x16x16");
  return lines;
}

// Where the browser draws line k, on the screen.
wxPoint LinePoint(CMSBrowser& browser, int k) {
  CTextScrollWnd& logic = browser.ScrollWindow()->Logic();
  const int y = logic.GetBottomLineTop() - (logic.GetCurrentLine() - k) * logic.GetLineHeight() +
                logic.GetLineHeight() / 2;
  return browser.ScrollWindow()->ClientToScreen(wxPoint(40, y));
}

void ClickLine(CMSBrowser& browser, int k, bool twice) {
  wxUIActionSimulator sim;
  sim.MouseMove(LinePoint(browser, k));
  if (twice)
    sim.MouseDblClick();
  else
    sim.MouseClick();
}

TEST(MSBrowser, OpensWithTheFirstLineInTheTopRowAndTheWindowFull) {
  for (const int count : {30, 5}) {
    SCOPED_TRACE(count);
    CMSBrowser browser(nullptr, LibraryLines(count));
    browser.Show();
    CTextScrollWnd& logic = browser.ScrollWindow()->Logic();
    const int page = logic.GetLinesPerPage();
    ASSERT_GT(page, 5);
    ASSERT_LT(page, 30);
    // The current line is drawn at the bottom; a list shorter than the window sits there.
    EXPECT_EQ(logic.GetCurrentLine(), count == 30 ? page - 1 : count - 1);
    browser.Destroy();
  }
}

// A double click on a line, or a character key with a line selected, chooses that line; keys
// that type no character choose nothing and leave the list where it was.
TEST(MSBrowser, ChoosesTheLineDoubleClickedOrSelectedWhenACharacterIsTyped) {
  struct Case {
    const char* what;
    std::function<void(CMSBrowser&)> input;
    int code;
    int line;
  };
  const Case cases[] = {
      {"double click on line 3", [](CMSBrowser& b) { ClickLine(b, 3, true); }, wxID_OK, 3},
      {"Enter on line 5",
       [](CMSBrowser& b) {
         ClickLine(b, 5, false);
         wxUIActionSimulator().Char(WXK_RETURN);
       },
       wxID_OK, 5},
      {"a letter on line 2",
       [](CMSBrowser& b) {
         ClickLine(b, 2, false);
         wxUIActionSimulator().Char('k');
       },
       wxID_OK, 2},
      {"a letter with no line selected", [](CMSBrowser&) { wxUIActionSimulator().Char('k'); },
       wxID_OK, -1},
      {"Down, Page Down, End, Up, Page Up, Home",
       [](CMSBrowser& b) {
         ClickLine(b, 1, false);
         wxUIActionSimulator sim;
         for (const int key : {WXK_DOWN, WXK_PAGEDOWN, WXK_END, WXK_UP, WXK_PAGEUP, WXK_HOME})
           sim.Char(key);
       },
       wxID_CANCEL, -1},
  };
  // The choice reaches the browser as a posted message, as in the program.
  WxUiPoster poster;
  SetUiPoster(&poster);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMSBrowser browser(nullptr, LibraryLines(30));
    int currentBefore = -2, currentAfter = -2, waited = 0;
    ModalScript<CMSBrowser> script({
        {[](CMSBrowser&) { return true; },
         [&](CMSBrowser& b) {
           currentBefore = b.ScrollWindow()->Logic().GetCurrentLine();
           GiveFocus(b, b.ScrollWindow());
         }},
        {[](CMSBrowser& b) { return wxWindow::FindFocus() == b.ScrollWindow(); },
         [&](CMSBrowser& b) { c.input(b); }},
        // Still open a moment later: the keys chose nothing.
        {[&](CMSBrowser&) { return ++waited > 15; },
         [&](CMSBrowser& b) {
           currentAfter = b.ScrollWindow()->Logic().GetCurrentLine();
           b.EndModal(wxID_CANCEL);
         }},
    });
    EXPECT_EQ(browser.ShowModal(), c.code);
    EXPECT_FALSE(script.timedOut);
    EXPECT_EQ(browser.m_nResult, c.line);
    if (c.code == wxID_CANCEL) {
      EXPECT_EQ(currentAfter, currentBefore) << "the list scrolled";
    }
  }
  SetUiPoster(nullptr);
}

wxButton* ButtonLabelled(wxWindow& dlg, const wxString& label) {
  for (wxWindow* child : dlg.GetChildren())
    if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabelText() == label)
      return button;
  return nullptr;
}

// The question about a library method not yet added comes before the fields are read: with a
// field left empty, Finish, Clear and Get from Library each ask, and No goes on without a
// word about the field.
TEST(AddMethodDialog, AsksAboutTheUnsavedLibraryMethodBeforeReadingTheFields) {
  // An index of one library, so that Get from Library goes on to its list of libraries.
  TempDir install;
  std::ofstream(install.File("ms.mu")) << "P6.txt\tPlain Minor\nZzz\n";
  const auto startDir = std::filesystem::current_path();
  std::filesystem::current_path(install.Path());
  InstallLibraryPicker();
  const std::string question =
      "You didn't save the last method you loaded from MicroSIRIL.  Save now?";
  struct Case {
    const char* button;
    int code;               // how the dialog ends
    const char* everyAfter;  // the emptied field, as shown after No
  };
  const Case cases[] = {
      {"Finish", wxID_CANCEL, ""},
      {"Clear", wxID_ABORT, "0"},
      {"Get from\nmicroSIRIL\nLibrary...", wxID_ABORT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    RecordingPrompts prompts;
    prompts.QueueAnswer(IDNO);
    CMethComp methComp;
    CAddMethodDialog dlg(nullptr, methComp, 6);
    dlg.Model().FillFromLibraryMethod("Plainbob b &x16x16x16", "Plainbob Minor", 6, true);
    dlg.ShowModel();
    dlg.Form().m_pEvery[0]->ChangeValue("");
    wxButton* button = ButtonLabelled(dlg, wxString::FromUTF8(c.button));
    ASSERT_NE(button, nullptr);
    // The list of libraries that Get from Library goes on to is cancelled.
    ModalScript<CSelectDialogWindow> libraries(
        {{[](CSelectDialogWindow&) { return true; },
          [](CSelectDialogWindow& d) { d.EndModal(wxID_CANCEL); }}});
    wxString everyAfter;
    int waited = 0;
    ModalScript<CAddMethodDialog> script({
        {[](CAddMethodDialog&) { return true; },
         [](CAddMethodDialog& d) { GiveFocus(d, d.Form().m_pName); }},
        {[](CAddMethodDialog& d) { return wxWindow::FindFocus() == d.Form().m_pName; },
         [&](CAddMethodDialog&) {
           wxUIActionSimulator sim;
           sim.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
           sim.MouseClick();
         }},
        {[&](CAddMethodDialog&) { return ++waited > 15; },
         [&](CAddMethodDialog& d) {
           everyAfter = d.Form().m_pEvery[0]->GetValue();
           d.EndModal(wxID_ABORT);
         }},
    });
    EXPECT_EQ(dlg.ShowModal(), c.code);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{question});
    if (c.code == wxID_ABORT) {
      EXPECT_EQ(everyAfter, c.everyAfter);
    }
    EXPECT_TRUE(methComp.m_Methods.empty());
  }
  CAddMethodDialog::s_getFromLibrary = nullptr;
  std::filesystem::current_path(startDir);
}

// Get from Library through to the browser: line 3 double-clicked fills line 3's method.
TEST(AddMethodDialog, ALineDoubleClickedInTheBrowserFillsItsMethod) {
  TempDir install;
  std::ofstream(install.File("ms.mu")) << "P6.txt\tPlain Minor\nZzz\n";
  std::filesystem::create_directories(install.File("MsLib"));
  {
    std::ofstream library(install.File("MsLib/P6.txt"));
    library << "Plain Minor\n";
    for (const std::string& line : LibraryLines(30)) library << line << "\n";
  }
  const auto startDir = std::filesystem::current_path();
  std::filesystem::current_path(install.Path());
  InstallLibraryPicker();
  WxUiPoster poster;
  SetUiPoster(&poster);
  CMethComp methComp;
  CAddMethodDialog dlg(nullptr, methComp, 6);
  ModalScript<CSelectDialogWindow> libraries(
      {{[](CSelectDialogWindow&) { return true; },
        [](CSelectDialogWindow& d) { PressButton(d, wxID_OK); }}});
  ModalScript<CGetMSLineDialog> names(
      {{[](CGetMSLineDialog&) { return true; },
        [](CGetMSLineDialog& d) { PressButton(d, 1278); }}});  // Browse ...
  ModalScript<CMSBrowser> browser({
      {[](CMSBrowser&) { return true; }, [](CMSBrowser& b) { GiveFocus(b, b.ScrollWindow()); }},
      {[](CMSBrowser& b) { return wxWindow::FindFocus() == b.ScrollWindow(); },
       [](CMSBrowser& b) { ClickLine(b, 3, true); }},
  });
  wxString name, notation;
  ModalScript<CAddMethodDialog> script({
      {[](CAddMethodDialog&) { return true; },
       [](CAddMethodDialog& d) {
         wxButton* library = ButtonLabelled(d, "Get from\nmicroSIRIL\nLibrary...");
         wxCommandEvent click(wxEVT_BUTTON, library->GetId());
         click.SetEventObject(library);
         library->GetEventHandler()->ProcessEvent(click);
       }},
      {[](CAddMethodDialog& d) { return !d.Form().m_pName->GetValue().empty(); },
       [&](CAddMethodDialog& d) {
         name = d.Form().m_pName->GetValue();
         notation = d.Form().m_pNotation->GetValue();
         d.EndModal(wxID_ABORT);
       }},
  });
  EXPECT_EQ(dlg.ShowModal(), wxID_ABORT);
  EXPECT_FALSE(browser.timedOut);
  EXPECT_EQ(name, "Method3 Minor");
  EXPECT_EQ(notation, "b &x16x16x16");
  SetUiPoster(nullptr);
  CAddMethodDialog::s_getFromLibrary = nullptr;
  std::filesystem::current_path(startDir);
}

}  // namespace
